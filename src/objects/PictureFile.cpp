#include "objects/PictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSize>
#include <QPainter>

namespace stikora {
namespace {

bool Acceptable(const QSize& size) {
  return size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide &&
         qint64(size.width()) * size.height() <= kMaxPicturePixels;
}

TPicture Read(QIODevice* device) {
  QImageReader reader(device);
  const QByteArray format = reader.format().toLower();
  if (!Acceptable(reader.size())) return {};  // an unknown size reads as empty and passes here
  QImage image = reader.read();
  if (image.isNull() || !Acceptable(image.size())) return {};
  return PictureFromImage(image, format);
}

}  // namespace

TPicture PictureFromImage(const QImage& image, const QByteArray& format) {
  if (image.isNull()) return {};
  if (format.toLower() == "bmp" && image.depth() == 1)
    return {image.convertToFormat(QImage::Format_Mono), 1};
  // Pictures with transparency (icons, PNG) are drawn at their own size onto white.
  QImage out(image.size(), QImage::Format_RGB888);
  out.fill(Qt::white);
  {
    QPainter p(&out);
    p.drawImage(0, 0, image);
  }
  return {out, 0};
}

QSize OversizedPicture(const QString& path) {
  const QSize size = QImageReader(path).size();
  return size.isValid() && !Acceptable(size) ? size : QSize();
}

TPicture DecodePicture(const QByteArray& bytes) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  return Read(&buffer);
}

TPicture LoadPictureFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return Read(&file);
}

QByteArray EncodePicture(const QImage& picture) {
  QByteArray out;
  if (picture.isNull()) return out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  const QImage image = picture.depth() == 1 ? picture.convertToFormat(QImage::Format_Mono)
                                            : picture.convertToFormat(QImage::Format_RGB888);
  QImageWriter writer(&buffer, "BMP");
  if (!writer.write(image)) return {};
  return out;
}

}  // namespace stikora
