#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace stikora {

// A picture as an image object keeps it: a 1-bit bitmap stays 1-bit (imgFormat 1); every
// other picture becomes a 24-bit bitmap drawn at its own size on white (imgFormat 0).
struct TPicture {
  QImage image;
  int imgFormat = 0;
  bool IsNull() const { return image.isNull(); }
};

// Converts an image read from a file of the given format ("bmp", "jpeg", ...).
TPicture PictureFromImage(const QImage& image, const QByteArray& format);
// Reads picture bytes in any format the graphics library knows; null when unreadable.
TPicture DecodePicture(const QByteArray& bytes);
// Reads a picture file; null when it cannot be read.
TPicture LoadPictureFile(const QString& path);
// The picture as a bitmap file (1-bit stays 1-bit), the form in which pictures are kept in
// the picture stream and in label files.
QByteArray EncodePicture(const QImage& picture);

}  // namespace stikora
