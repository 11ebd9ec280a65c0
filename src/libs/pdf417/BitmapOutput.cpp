#include "BitmapOutput.h"

#include <cstring>

namespace stikora::pdf417 {

namespace {

bool quarterTurn(int orientation) { return orientation == 1 || orientation == 3; }

void setPixels(uint8_t* line, int from, int count) {
  for (int x = from; x < from + count; ++x) line[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
}

}  // namespace

BitmapSize BitmapDimensions(const ModuleMatrix& m, const BitmapSpec& spec) {
  const int across = spec.moduleWidth * m.width;  // upright width
  const int down = spec.rowHeight * m.height;     // upright height
  return quarterTurn(spec.orientation) ? BitmapSize{down, across} : BitmapSize{across, down};
}

void RenderBitmap(const ModuleMatrix& m, const BitmapSpec& spec, uint8_t* out) {
  const BitmapSize size = BitmapDimensions(m, spec);
  const size_t stride = size.stride();
  std::memset(out, 0, size.bytes());
  if (!quarterTurn(spec.orientation)) {
    // Upright or upside down: one pixel line per module row, repeated for the row height.
    const bool flipped = spec.orientation == 2;
    for (int row = 0; row < m.height; ++row) {
      const int symbolRow = flipped ? m.height - 1 - row : row;
      uint8_t* first = out + stride * static_cast<size_t>(row) * spec.rowHeight;
      for (int x = 0; x < m.width; ++x) {
        const int module = flipped ? m.width - 1 - x : x;
        if (m.at(module, symbolRow)) setPixels(first, x * spec.moduleWidth, spec.moduleWidth);
      }
      for (int k = 1; k < spec.rowHeight; ++k) std::memcpy(first + stride * k, first, stride);
    }
    return;
  }
  // Quarter turns: one pixel line per module column, repeated for the module width. Clockwise puts
  // the bottom symbol row at the left and the first module at the top.
  const bool clockwise = spec.orientation == 1;
  for (int col = 0; col < m.width; ++col) {
    const int module = clockwise ? col : m.width - 1 - col;
    uint8_t* first = out + stride * static_cast<size_t>(col) * spec.moduleWidth;
    for (int x = 0; x < m.height; ++x) {
      const int symbolRow = clockwise ? m.height - 1 - x : x;
      if (m.at(module, symbolRow)) setPixels(first, x * spec.rowHeight, spec.rowHeight);
    }
    for (int k = 1; k < spec.moduleWidth; ++k) std::memcpy(first + stride * k, first, stride);
  }
}

}  // namespace stikora::pdf417
