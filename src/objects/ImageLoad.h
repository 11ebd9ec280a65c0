#pragma once

#include <QString>

namespace stikora {

class TOAControl;
class TOACustomImage;

// Loads a picture file into a new image (own size at its zoom). False when the object is no
// image or the file cannot be read as a picture; the image is then unchanged.
bool LoadPictureIntoImage(TOAControl& object, const QString& path);

// Appends the image's original picture to the program's picture stream and records where
// (ImageOffset, ImageLength). False when no document holds the stream open.
bool KeepPictureBytes(TOACustomImage& image);

}  // namespace stikora
