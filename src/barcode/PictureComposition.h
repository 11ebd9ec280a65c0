#pragma once

// One-pass composition of a linear symbol's picture: the bar raster stretched to the picture's
// units and the human-readable line merged onto white straight into the 24-bit picture, without
// a 32-bit copy of either and in the memory of the previous picture.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <span>
#include <vector>

namespace stikora {

// The source index of each of `to` target pixels when `from` pixels are stretched to `to` the
// way QImage::scaled samples a one-bit image with Qt::FastTransformation (fixed-point steps of
// 1/4096), so a picture drawn from these samples equals the scaled one pixel for pixel. -1
// where that sampling leaves the pixel at colour index 0.
std::vector<int> NearestSamples(int from, int to);

// One raster placed on a composed picture at `at`. A one-bit raster (QImage::Format_Mono) is
// stretched to `size` by those samples; any other raster is first scaled to `size` by
// QImage::scaled (fast) when its own size differs.
struct TPicturePart {
  const QImage* image = nullptr;
  QPoint at;
  QSize size;
};

// Makes `picture` a 24-bit (QImage::Format_RGB888) picture of `size`, white, with every part
// ANDed on, so bars and glyphs merge; what falls outside is left out. The picture's own memory
// is used when it fits (see ReuseOrAllocate).
void ComposeOnWhite(QImage& picture, QSize size, std::span<const TPicturePart> parts);

}  // namespace stikora
