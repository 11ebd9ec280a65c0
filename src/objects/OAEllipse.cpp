#include "objects/OAEllipse.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace stikora {

TColumnRange EllipseRow(double cx, double cy, double rx, double ry, int y) {
  if (rx <= 0 || ry <= 0) return {};
  const double dy = (y + 0.5 - cy) / ry;
  if (std::fabs(dy) > 1.0) return {};
  const double half = rx * std::sqrt(1.0 - dy * dy);
  return {static_cast<int>(std::ceil(cx - half - 0.5)), static_cast<int>(std::floor(cx + half - 0.5))};
}

PsRow RingRow(TColumnRange outer, TColumnRange inner) {
  if (outer.Empty()) return {};
  if (inner.Empty() || inner.first > outer.last || inner.last < outer.first) return PsRow::Span(outer.first, outer.last);
  const bool left = inner.first > outer.first;
  const bool right = inner.last < outer.last;
  if (left && right) return PsRow::TwoSpans(outer.first, inner.first - 1, inner.last + 1, outer.last);
  if (left) return PsRow::Span(outer.first, inner.first - 1);
  if (right) return PsRow::Span(inner.last + 1, outer.last);
  return {};
}

TOAEllipse::TOAEllipse(TObjectHost* owner) : TOAFramedShape(owner, osEllipse, QStringLiteral("Ellipse")) {
  lineWidth_ = 2;
  SetBrush(Qt::NoBrush);
  Batch([&] {
    SetVirWidth(100);
    SetVirHeight(100);
  });
}

void TOAEllipse::Render() {
  const int lw = LineWidth();
  EnsureMinimumSize(lw);
  SetEllipseColor(Color());
  const int w = std::max(Width(), 1);
  const int h = std::max(Height(), 1);
  const bool filled = Fill() == 1;
  const double cx = w / 2.0;
  const double cy = h / 2.0;
  const int t = std::max(lw, 1);  // a zero pen still draws one pixel
  constexpr int m = PsRec::kMargin;

  QImage img(w, h, QImage::Format_RGB888);
  img.fill(Qt::white);
  prnArea_ = PsRec{};
  prnArea_.margin = 0;
  prnArea_.Reset(h + 1);
  area_ = PsRec{};
  area_.Reset(h + 3 * m);
  {
    QPainter p(&img);
    for (int y = 0; y < h; ++y) {
      const TColumnRange outer = EllipseRow(cx, cy, cx, cy, y);
      const TColumnRange inner = filled ? TColumnRange{} : EllipseRow(cx, cy, cx - t, cy - t, y);
      const PsRow ink = RingRow(outer, inner);
      prnArea_.SetRow(y, ink);
      if (ink.Empty()) continue;
      p.fillRect(ink.start1, y, ink.end1 - ink.start1 + 1, 1, Color());
      if (ink.start2 != -1) p.fillRect(ink.start2, y, ink.end2 - ink.start2 + 1, 1, Color());
      if (filled) area_.SetRow(y, PsRow::Span(ink.start1, ink.start2 != -1 ? ink.end2 : ink.end1));
    }
  }
  if (!filled) {
    // The ring widened by the margin on both sides, so a thin outline is easy to pick.
    for (int y = -m; y < h + m; ++y) {
      const TColumnRange outer = EllipseRow(cx, cy, cx + m, cy + m, y);
      const TColumnRange inner = EllipseRow(cx, cy, cx - t - m, cy - t - m, y);
      area_.SetRow(y, RingRow(outer, inner));
    }
  }
  Publish(img);
}

}  // namespace stikora
