#include "BitmapOutput.h"

#include <cstring>

namespace stikora::pdf417 {

namespace {

bool quarterTurn(int orientation) { return orientation == 1 || orientation == 3; }

// Appends runs of equal pixels to a line, most significant bit first.
class LineWriter {
 public:
  explicit LineWriter(uint8_t* line) : out_(line) {}
  void put(bool dark, long count) {
    while (count > 0) {
      const int take = count > 32 ? 32 : static_cast<int>(count);
      acc_ = (acc_ << take) | (dark ? (uint64_t(1) << take) - 1 : 0);
      filled_ += take;
      count -= take;
      while (filled_ >= 8) {
        filled_ -= 8;
        *out_++ = static_cast<uint8_t>(acc_ >> filled_);
      }
    }
  }
  void finish() {
    if (filled_ > 0) *out_++ = static_cast<uint8_t>(acc_ << (8 - filled_));
  }

 private:
  uint8_t* out_;
  uint64_t acc_ = 0;
  int filled_ = 0;
};

// One pixel line from `count` modules, module(k) giving the k-th from the left, each widened to
// `pixels` pixels; equal neighbours are written as one run.
template <class ModuleAt>
void writeLine(int count, ModuleAt module, int pixels, uint8_t* line) {
  LineWriter writer(line);
  int k = 0;
  while (k < count) {
    const uint8_t value = module(k);
    int run = 1;
    while (k + run < count && module(k + run) == value) ++run;
    writer.put(value != 0, static_cast<long>(run) * pixels);
    k += run;
  }
  writer.finish();
}

}  // namespace

BitmapSize BitmapDimensions(const ModuleMatrix& m, const BitmapSpec& layout) {
  const int across = layout.moduleWidth * m.width;  // upright width
  const int down = layout.rowHeight * m.height;     // upright height
  return quarterTurn(layout.orientation) ? BitmapSize{down, across} : BitmapSize{across, down};
}

void RenderBitmap(const ModuleMatrix& m, const BitmapSpec& layout, uint8_t* out) {
  const BitmapSize size = BitmapDimensions(m, layout);
  const size_t stride = size.stride();
  std::memset(out, 0, size.bytes());
  if (!quarterTurn(layout.orientation)) {
    // Upright or upside down: one pixel line per module row, repeated for the row height.
    const bool flipped = layout.orientation == 2;
    for (int row = 0; row < m.height; ++row) {
      const uint8_t* modules = &m.modules[static_cast<size_t>(flipped ? m.height - 1 - row : row) * m.width];
      uint8_t* first = out + stride * static_cast<size_t>(row) * layout.rowHeight;
      const int last = m.width - 1;
      writeLine(m.width, [&](int k) { return modules[flipped ? last - k : k]; }, layout.moduleWidth, first);
      for (int k = 1; k < layout.rowHeight; ++k) std::memcpy(first + stride * k, first, stride);
    }
    return;
  }
  // Quarter turns: one pixel line per module column, repeated for the module width. Clockwise puts
  // the bottom symbol row at the left and the first module at the top.
  const bool clockwise = layout.orientation == 1;
  for (int col = 0; col < m.width; ++col) {
    const int module = clockwise ? col : m.width - 1 - col;
    uint8_t* first = out + stride * static_cast<size_t>(col) * layout.moduleWidth;
    const int last = m.height - 1;
    writeLine(m.height, [&](int k) { return m.at(module, clockwise ? last - k : k); }, layout.rowHeight, first);
    for (int k = 1; k < layout.moduleWidth; ++k) std::memcpy(first + stride * k, first, stride);
  }
}

}  // namespace stikora::pdf417
