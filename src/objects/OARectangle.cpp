#include "objects/OARectangle.h"

#include <QPainter>
#include <algorithm>

namespace stikora {

TOARectangle::TOARectangle(TObjectHost* owner) : TOAFramedShape(owner, osRectangle, QStringLiteral("Rectangle")) {
  lineWidth_ = 3;
  Batch([&] {
    SetVirWidth(1);
    SetVirHeight(1);
  });
}

void TOARectangle::Render() {
  const int lw = LineWidth();
  EnsureMinimumSize(lw);
  const int w = std::max(Width(), 1);
  const int h = std::max(Height(), 1);
  QImage img(w, h, QImage::Format_RGB888);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    if (2 * lw < w && 2 * lw < h) {
      // Frame of the pen width along the inside of the box (a zero width still draws one pixel).
      const int t = std::max(lw, 1);
      if (Fill() == 1) p.fillRect(0, 0, w, h, Color());
      p.fillRect(0, 0, w, t, Color());
      p.fillRect(0, h - t, w, t, Color());
      p.fillRect(0, 0, t, h, Color());
      p.fillRect(w - t, 0, t, h, Color());
    } else {
      // The frame would meet itself: the whole box is ink.
      p.fillRect(0, 0, w, h, Color());
    }
  }
  area_ = RectangleHitArea(w, h, lw, Fill() == 1);
  Publish(img);
}

PsRec RectangleHitArea(int width, int height, int lineWidth, bool filled) {
  constexpr int m = PsRec::kMargin;
  PsRec area;
  area.Reset(height + 3 * m);
  const PsRow full = PsRow::Span(-m, width + m);
  if (filled) {
    for (int y = 0; y < height; ++y) area.SetRow(y, PsRow::Span(0, width));
    return area;
  }
  const int topBandEnd = std::min(lineWidth + m - 1, height / 2);
  const int bottomBandStart = std::max(height - lineWidth - m, height / 2);
  for (int y = -m; y < height + m; ++y) {
    if (y <= topBandEnd || y >= bottomBandStart)
      area.SetRow(y, full);
    else
      area.SetRow(y, PsRow::TwoSpans(-m, lineWidth + m, width - lineWidth - m, width + m));
  }
  return area;
}

}  // namespace stikora
