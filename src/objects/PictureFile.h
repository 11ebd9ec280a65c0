#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace stikora {

// A picture as an image object keeps it: a 1-bit bitmap stays 1-bit (imgFormat 1); every
// other picture becomes a 24-bit bitmap drawn at its own size on white (imgFormat 0).
struct TPicture {
  QImage image;
  int imgFormat = 0;
  bool IsNull() const { return image.isNull(); }
};

// Pictures beyond these are refused before they are decoded: a few bytes of header can
// declare a picture of gigabytes. A side of 20000 pixels is 1.7 m at 300 dpi, longer than any
// label; 24 million pixels is a 24-megapixel photograph (72 MB as the 24-bit bitmap kept).
inline constexpr int kMaxPictureSide = 20000;
inline constexpr qint64 kMaxPicturePixels = 24'000'000;

// Converts an image read from a file of the given format ("bmp", "jpeg", ...).
TPicture PictureFromImage(const QImage& image, const QByteArray& format);
// Reads picture bytes in any format the graphics library knows; null when unreadable.
TPicture DecodePicture(const QByteArray& bytes);
// Reads a picture file; null when it cannot be read.
TPicture LoadPictureFile(const QString& path);
// The size a picture file declares when it is beyond the limits above (why it is not read);
// an invalid size otherwise.
QSize OversizedPicture(const QString& path);
// The picture as a bitmap file (1-bit stays 1-bit), the form in which pictures are kept in
// the picture stream and in label files.
QByteArray EncodePicture(const QImage& picture);

}  // namespace stikora
