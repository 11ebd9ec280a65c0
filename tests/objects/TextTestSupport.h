#pragma once

#include <QImage>
#include <QRect>

namespace stikora::test {

inline bool IsInk(QRgb c) { return qGray(c) < 128; }

// Number of dark pixels inside the rectangle (the whole image when it is null).
inline int InkCount(const QImage& image, QRect area = QRect()) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  if (area.isNull()) area = img.rect();
  area &= img.rect();
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += IsInk(img.pixel(x, y));
  return n;
}

// Smallest rectangle around the dark pixels (null when there are none).
inline QRect InkBounds(const QImage& image) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  QRect r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (IsInk(img.pixel(x, y))) r |= QRect(x, y, 1, 1);
  return r;
}

}  // namespace stikora::test
