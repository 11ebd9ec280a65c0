#pragma once

#include <QColor>
#include <QImage>

namespace stikora {

// Turns a picture about its centre by angle degrees (positive = clockwise on screen) with
// nearest-neighbour sampling. The result is 24-bit, one row taller than the turned picture,
// and that extra bottom row is white; uncovered pixels take the background colour.
QImage RotateBitmap(const QImage& source, int angle, QColor background);
// The same into `target`, in its own pixel memory when that fits (see ReuseOrAllocate).
void RotateBitmapInto(const QImage& source, int angle, QColor background, QImage& target);

}  // namespace stikora
