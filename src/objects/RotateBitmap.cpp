#include "objects/RotateBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "objects/ReusedImage.h"

namespace stikora {
namespace {

struct Turn {
  double cos;
  double sin;
};

Turn TurnFor(int a) {
  switch (a) {
    case 90: return {0.0, 1.0};
    case 180: return {-1.0, 0.0};
    case 270: return {0.0, -1.0};
    default: {
      const double rad = a * std::numbers::pi / 180.0;
      return {std::cos(rad), std::sin(rad)};
    }
  }
}

void FillRow(QImage& img, int y, QColor c) {
  uchar* line = img.scanLine(y);
  if (c == Qt::white) {
    std::memset(line, 0xff, static_cast<size_t>(img.width()) * 3);
    return;
  }
  for (int x = 0; x < img.width(); ++x) {
    line[x * 3 + 0] = static_cast<uchar>(c.red());
    line[x * 3 + 1] = static_cast<uchar>(c.green());
    line[x * 3 + 2] = static_cast<uchar>(c.blue());
  }
}

}  // namespace

QImage RotateBitmap(const QImage& source, int angle, QColor background) {
  QImage target;
  RotateBitmapInto(source, angle, background, target);
  return target;
}

void RotateBitmapInto(const QImage& source, int angle, QColor background, QImage& target) {
  if (source.isNull()) {
    target = QImage();
    return;
  }
  const QImage src = source.convertToFormat(QImage::Format_RGB888);
  const int a = angle % 360;
  const int w = src.width();
  const int h = src.height();
  if (a == 0) {
    ReuseOrAllocate(target, QSize(w, h + 1), QImage::Format_RGB888);
    if (target.isNull()) return;
    for (int y = 0; y < h; ++y) std::memcpy(target.scanLine(y), src.constScanLine(y), static_cast<size_t>(w) * 3);
    FillRow(target, h, Qt::white);
    return;
  }
  const Turn t = TurnFor(a);
  // Corners about the centre, turned; the new size spans the larger diagonal in each axis.
  auto tx = [&](double x, double y) { return t.cos * x + t.sin * y; };
  auto ty = [&](double x, double y) { return -t.sin * x + t.cos * y; };
  const double hw = w / 2.0;
  const double hh = h / 2.0;
  const double spanX = std::max(std::fabs(tx(hw, hh) - tx(-hw, -hh)), std::fabs(tx(hw, -hh) - tx(-hw, hh)));
  const double spanY = std::max(std::fabs(ty(hw, hh) - ty(-hw, -hh)), std::fabs(ty(hw, -hh) - ty(-hw, hh)));
  const int nw = static_cast<int>(std::trunc(spanX + 0.5));
  const int nh = static_cast<int>(std::trunc(spanY + 0.5));

  double ox = 0;
  double oy = 0;
  switch (a) {
    case 90: ox = 0; oy = h - 1; break;
    case 180: ox = w - 1; oy = h - 1; break;
    case 270: ox = w - 1; oy = 0; break;
    default:
      ox = -nw / 2.0 * t.cos - nh / 2.0 * t.sin + w / 2.0;
      oy = nw / 2.0 * t.sin - nh / 2.0 * t.cos + h / 2.0;
      break;
  }

  ReuseOrAllocate(target, QSize(std::max(nw, 0), std::max(nh, 0) + 1), QImage::Format_RGB888);
  if (target.isNull()) return;
  if (a == 90 || a == 180 || a == 270) {
    // Right angles map whole pixels to whole pixels; same result as below without the doubles.
    const int c = static_cast<int>(t.cos), s = static_cast<int>(t.sin);
    const int ix = static_cast<int>(ox), iy = static_cast<int>(oy);
    for (int y = 0; y < nh; ++y) {
      uchar* out = target.scanLine(y);
      for (int x = 0; x < nw; ++x) {
        const int sx = x * c + y * s + ix;
        const int sy = -x * s + y * c + iy;
        std::memcpy(out + x * 3, src.constScanLine(sy) + sx * 3, 3);
      }
    }
    FillRow(target, nh, Qt::white);
    return;
  }
  for (int y = 0; y < target.height(); ++y) FillRow(target, y, background);
  for (int y = 0; y < nh; ++y) {
    uchar* out = target.scanLine(y);
    for (int x = 0; x < nw; ++x) {
      const double fx = std::trunc(x * t.cos + y * t.sin + ox);
      const double fy = std::trunc(-x * t.sin + y * t.cos + oy);
      if (fx < 0 || fy < 0 || fx >= w || fy >= h) continue;
      const uchar* in = src.constScanLine(static_cast<int>(fy)) + static_cast<int>(fx) * 3;
      std::memcpy(out + x * 3, in, 3);
    }
  }
  FillRow(target, nh, Qt::white);
}

}  // namespace stikora
