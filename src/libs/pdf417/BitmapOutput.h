// Bitmap output: modules to one-bit pixels at a module width and row height, in four orientations.
#pragma once

#include "RowLayout.h"

#include <cstddef>
#include <cstdint>

namespace stikora::pdf417 {

struct BitmapSpec {
  int moduleWidth = 1;
  int rowHeight = 1;
  int orientation = 0;  // 0 upright, 1 quarter turn clockwise, 2 half turn, 3 counter-clockwise
};

struct BitmapSize {
  int width = 0;   // pixels
  int height = 0;  // lines
  size_t stride() const { return (static_cast<size_t>(width) + 7) / 8; }
  size_t bytes() const { return stride() * height; }
};

// Dimensions of the bitmap as laid out (width and height swap for quarter turns).
BitmapSize BitmapDimensions(const ModuleMatrix& matrix, const BitmapSpec& layout);

// Writes the bitmap into `out` (size.bytes() bytes): lines top to bottom, leftmost pixel in the
// most significant bit, set bit = bar.
void RenderBitmap(const ModuleMatrix& matrix, const BitmapSpec& layout, uint8_t* out);

}  // namespace stikora::pdf417
