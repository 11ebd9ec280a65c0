#include "printing/Pcx.h"

#include <algorithm>
#include <cstring>

namespace stikora {
namespace {

constexpr int kHeaderSize = 128;
constexpr int kMaxRun = 63;
constexpr uchar kRunMark = 192;
constexpr uchar kWhite = 0xFF;

void Put16(QByteArray& out, int at, int v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void AppendRun(QByteArray& out, uchar value, int n) {
  if (n == 1) {
    if (value >= kRunMark) out.append(static_cast<char>(kRunMark + 1));
    out.append(static_cast<char>(value));
    return;
  }
  // Full runs of 63 and then the rest; a run of a multiple of 63 ends with a run of none,
  // which readers skip, and printers take as it stands.
  if (n > kMaxRun) {
    for (int i = 0; i < n / kMaxRun; ++i) out.append(static_cast<char>(kRunMark + kMaxRun)).append(static_cast<char>(value));
    n %= kMaxRun;
  }
  out.append(static_cast<char>(kRunMark + n)).append(static_cast<char>(value));
}

bool WhiteIsIndexOne(const QImage& mono) {
  const QList<QRgb> table = mono.colorTable();
  if (table.size() < 2) return true;
  return qGray(table[1]) >= qGray(table[0]);
}

// Pictures already in black and white (print renderings) need no grey conversion: their black
// pixels go straight into out. False at the first pixel of another colour, with out partly
// written (every row is written anew by the caller), and for other formats.
bool TwoToneRows(const QImage& picture, QImage& out) {
  const bool rgb888 = picture.format() == QImage::Format_RGB888;
  if (!rgb888 && picture.format() != QImage::Format_RGB32) return false;
  const int rowBytes = MonoRowBytes(picture.width());
  for (int y = 0; y < picture.height(); ++y) {
    const uchar* src = picture.constScanLine(y);
    uchar* dst = out.scanLine(y);
    std::memset(dst, kWhite, rowBytes);
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb rgb = rgb888 ? qRgb(src[x * 3], src[x * 3 + 1], src[x * 3 + 2])
                              : reinterpret_cast<const QRgb*>(src)[x] | 0xff000000u;
      if (rgb == qRgb(0, 0, 0))
        dst[x >> 3] &= static_cast<uchar>(~(0x80 >> (x & 7)));
      else if (rgb != qRgb(255, 255, 255))
        return false;
    }
  }
  return true;
}

}  // namespace

int MonoRowBytes(int width) { return (width + 31) / 32 * 4; }

QImage MonoRows(const QImage& picture) {
  const int w = picture.width();
  const int h = picture.height();
  QImage out(w, h, QImage::Format_Mono);
  out.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  if (w == 0 || h == 0) return out;
  const int rowBytes = MonoRowBytes(w);
  const int pixelBytes = (w + 7) / 8;
  const uchar tailMask = static_cast<uchar>(w % 8 == 0 ? 0 : 0xFF >> (w % 8));
  if (picture.format() == QImage::Format_Mono) {
    const bool invert = !WhiteIsIndexOne(picture);
    for (int y = 0; y < h; ++y) {
      const uchar* src = picture.constScanLine(y);
      uchar* dst = out.scanLine(y);
      for (int i = 0; i < pixelBytes; ++i) dst[i] = invert ? static_cast<uchar>(~src[i]) : src[i];
      dst[pixelBytes - 1] |= tailMask;
      std::memset(dst + pixelBytes, kWhite, rowBytes - pixelBytes);
    }
    return out;
  }
  if (TwoToneRows(picture, out)) return out;
  const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
  for (int y = 0; y < h; ++y) {
    const uchar* src = gray.constScanLine(y);
    uchar* dst = out.scanLine(y);
    std::memset(dst, kWhite, rowBytes);
    for (int x = 0; x < w; ++x)
      if (src[x] < 128) dst[x >> 3] &= static_cast<uchar>(~(0x80 >> (x & 7)));
  }
  return out;
}

void AppendPcxRow(QByteArray& out, const uchar* row, int rowBytes, int pixelBytes, bool barcodeText) {
  auto byteAt = [&](int i, uchar before) -> uchar {
    if (!barcodeText || i < pixelBytes) return row[i];
    return before > kRunMark + 1 ? before : kWhite;
  };
  int i = 0;
  uchar previous = 0;
  while (i < rowBytes) {
    const uchar value = byteAt(i, previous);
    previous = value;
    int n = 1;
    while (i + n < rowBytes) {
      const uchar next = byteAt(i + n, previous);
      if (next != value) break;
      previous = next;
      ++n;
    }
    AppendRun(out, value, n);
    i += n;
  }
}

QByteArray PcxHeader(int width, int height, int rowBytes) {
  QByteArray h(kHeaderSize, '\0');
  h[0] = 10;  // manufacturer
  h[1] = 5;   // version
  h[2] = 1;   // run-length encoding
  h[3] = 1;   // bits per pixel
  Put16(h, 8, width - 1);
  Put16(h, 10, height - 1);
  h[65] = 1;  // planes
  Put16(h, 66, rowBytes);
  Put16(h, 68, 1);  // palette information
  return h;
}

namespace {

int Get16(const QByteArray& in, int at) {
  return static_cast<uchar>(in[at]) | static_cast<uchar>(in[at + 1]) << 8;
}

// Larger than any label at any resolution: a header that claims more is damage.
constexpr int kMaxSide = 32767;

}  // namespace

QImage PcxPicture(const QByteArray& pcx) {
  if (pcx.size() < kHeaderSize || pcx[0] != 10 || pcx[2] != 1 || pcx[3] != 1 || pcx[65] != 1) return {};
  const int width = Get16(pcx, 8) - Get16(pcx, 4) + 1;
  const int height = Get16(pcx, 10) - Get16(pcx, 6) + 1;
  const int rowBytes = Get16(pcx, 66);
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || rowBytes < (width + 7) / 8) return {};
  QImage out(width, height, QImage::Format_Mono);
  out.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  QByteArray row(rowBytes, '\0');
  qsizetype at = kHeaderSize;
  for (int y = 0; y < height; ++y) {
    int filled = 0;
    while (filled < rowBytes) {
      if (at >= pcx.size()) return {};
      uchar value = static_cast<uchar>(pcx[at++]);
      int n = 1;
      if (value >= kRunMark) {
        n = value - kRunMark;
        if (at >= pcx.size()) return {};
        value = static_cast<uchar>(pcx[at++]);
      }
      // A run may not reach past its row: such a file is damaged.
      if (filled + n > rowBytes) return {};
      std::memset(row.data() + filled, value, n);
      filled += n;
    }
    uchar* dst = out.scanLine(y);
    // Index 1 is black here, and a clear bit is black in the file.
    for (int i = 0; i < (width + 7) / 8; ++i) dst[i] = static_cast<uchar>(~row[i]);
  }
  return out;
}

QByteArray PcxFile(const QImage& picture, bool barcodeText) {
  const QImage rows = MonoRows(picture);
  const int rowBytes = MonoRowBytes(rows.width());
  const int pixelBytes = (rows.width() + 7) / 8;
  QByteArray out = PcxHeader(rows.width(), rows.height(), rowBytes);
  out.reserve(kHeaderSize + rows.height() * (rowBytes / 4 + 4));
  for (int y = 0; y < rows.height(); ++y) AppendPcxRow(out, rows.constScanLine(y), rowBytes, pixelBytes, barcodeText);
  return out;
}

}  // namespace stikora
