#pragma once

#include <QImage>

namespace stikora {

// A one-bit image (QImage::Format_Mono) of width × height whose pixels are not yet written,
// null when that much memory cannot be had. A symbol is drawn again after every change while it
// is edited, so the pixel memory of the last such image let go on this thread is kept and
// handed to the next one that fits in it.
QImage UnclearedMonoImage(int width, int height);

}  // namespace stikora
