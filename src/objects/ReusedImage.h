#pragma once

#include <QImage>
#include <QSize>

namespace stikora {

// Makes `image` an image of that size and format whose pixels the caller is about to write in
// full: its own pixel memory when it already has that size and format and nothing else shares
// it, else new memory (null when that much cannot be had). A picture rebuilt again and again,
// as the designer does while data is typed, then costs no allocation.
void ReuseOrAllocate(QImage& image, QSize size, QImage::Format format);

}  // namespace stikora
