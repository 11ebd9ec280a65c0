#pragma once

#include <QImage>
#include <QPainter>

namespace stikora::test {

// A fixed black-and-white logo (a disc and a block) of 120 × 60 pixels times scale, for labels
// that carry one picture that never changes.
inline QImage SampleLogo(int scale = 1) {
  QImage img(120 * scale, 60 * scale, QImage::Format_RGB888);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setBrush(Qt::black);
  p.drawEllipse(5 * scale, 5 * scale, 50 * scale, 50 * scale);
  p.drawRect(65 * scale, 10 * scale, 45 * scale, 40 * scale);
  return img;
}

}  // namespace stikora::test
