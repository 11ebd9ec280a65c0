#include "objects/Bmp.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace stikora::bmp {
namespace {

void PutU16(char* p, quint16 v) { qToLittleEndian(v, p); }
void PutU32(char* p, quint32 v) { qToLittleEndian(v, p); }
quint16 GetU16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 GetU32(const char* p) { return qFromLittleEndian<quint32>(p); }

}  // namespace

QByteArray Encode24(const QImage& image) {
  QByteArray out;
  Append24(out, image);
  return out;
}

qsizetype Append24(QByteArray& stream, const QImage& image) {
  const QImage src = image.convertToFormat(QImage::Format_RGB888);
  const int w = src.width();
  const int h = src.height();
  const int stride = RowStride24(w);
  const quint32 imageSize = static_cast<quint32>(stride) * static_cast<quint32>(h);
  const qsizetype start = stream.size();
  stream.resize(start + kHeaderSize + imageSize);
  char* p = stream.data() + start;
  std::fill(p, p + kHeaderSize + imageSize, '\0');
  p[0] = 'B';
  p[1] = 'M';
  PutU32(p + 2, kHeaderSize + imageSize);
  PutU32(p + 10, kHeaderSize);
  PutU32(p + 14, 40);
  PutU32(p + 18, static_cast<quint32>(w));
  PutU32(p + 22, static_cast<quint32>(h));
  PutU16(p + 26, 1);
  PutU16(p + 28, 24);
  PutU32(p + 34, imageSize);
  char* pixels = p + kHeaderSize;
  for (int y = 0; y < h; ++y) {
    const uchar* line = src.constScanLine(y);
    char* row = pixels + static_cast<qsizetype>(h - 1 - y) * stride;
    for (int x = 0; x < w; ++x) {
      row[x * 3 + 0] = static_cast<char>(line[x * 3 + 2]);
      row[x * 3 + 1] = static_cast<char>(line[x * 3 + 1]);
      row[x * 3 + 2] = static_cast<char>(line[x * 3 + 0]);
    }
  }
  return kHeaderSize + imageSize;
}

QImage Decode(const QByteArray& data, qsizetype offset, qsizetype* consumed) {
  if (offset < 0 || data.size() - offset < kHeaderSize) return {};
  const char* p = data.constData() + offset;
  if (p[0] != 'B' || p[1] != 'M') return {};
  const quint32 fileSize = GetU32(p + 2);
  const quint32 pixelOffset = GetU32(p + 10);
  if (fileSize < kHeaderSize || fileSize > static_cast<quint64>(data.size() - offset)) return {};
  const qint32 w = static_cast<qint32>(GetU32(p + 18));
  const qint32 rawH = static_cast<qint32>(GetU32(p + 22));
  const quint16 bpp = GetU16(p + 28);
  const quint32 compression = GetU32(p + 30);
  if (consumed) *consumed = fileSize;
  if (bpp != 24 || compression != 0) {
    // Other depths (1, 4, 8, 32 bits) are left to Qt's reader over the same bytes.
    QByteArray copy = data.mid(offset, fileSize);
    QBuffer buffer(&copy);
    QImageReader reader(&buffer, "BMP");
    QImage img = reader.read();
    return img.isNull() ? QImage() : img.convertToFormat(QImage::Format_RGB888);
  }
  const bool topDown = rawH < 0;
  const qint64 h = topDown ? -static_cast<qint64>(rawH) : rawH;
  if (w <= 0 || h <= 0 || w > 65535 || h > 65535) return {};
  const qint64 stride = RowStride24(w);
  if (pixelOffset < kHeaderSize || pixelOffset + stride * h > fileSize) return {};
  QImage img(w, static_cast<int>(h), QImage::Format_RGB888);
  for (int y = 0; y < h; ++y) {
    const qint64 srcRow = topDown ? y : h - 1 - y;
    const char* row = p + pixelOffset + srcRow * stride;
    uchar* line = img.scanLine(y);
    for (int x = 0; x < w; ++x) {
      line[x * 3 + 0] = static_cast<uchar>(row[x * 3 + 2]);
      line[x * 3 + 1] = static_cast<uchar>(row[x * 3 + 1]);
      line[x * 3 + 2] = static_cast<uchar>(row[x * 3 + 0]);
    }
  }
  return img;
}

}  // namespace stikora::bmp
