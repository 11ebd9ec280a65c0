#include "objects/ui/OARuler.h"

#include <QPaintEvent>
#include <QPainter>

#include "objects/ScreenPpi.h"

namespace stikora {

TOARuler::TOARuler(QWidget* parent) : QWidget(parent) {
  color_ = palette().color(QPalette::Button);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, palette().color(QPalette::ButtonText));
  setPalette(pal);
  resize(200, 40);
  RecomputeScale();
}

void TOARuler::SetOrientation(TRulerOrientation o) {
  orientation_ = o;
  update();
}

void TOARuler::SetUnits(TRulerUnits u) {
  units_ = u;
  RecomputeScale();
  Q_EMIT SetUnitsFired();
}

void TOARuler::SetZoom(double zoom) {
  if (zoom == zoom_) return;
  zoom_ = zoom;
  RecomputeScale();
}

void TOARuler::SetDualGuides(bool dual) {
  dualGuides_ = dual;
  update();
}

void TOARuler::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  update();
}

void TOARuler::SetColor(QColor c) {
  color_ = c;
  update();
}

void TOARuler::RecomputeScale() {
  scale_ = TRulerScale::For(units_, zoom_, ScreenPpi());
  update();
}

void TOARuler::ResetOffset() {
  offset_ = 0;
  update();
}

void TOARuler::ScrollBy(int delta) {
  const int next = std::max(0, offset_ + delta);
  if (next == offset_) return;
  offset_ = next;
  update();
}

void TOARuler::ShowGuides(int first, int second) {
  guide1_ = std::max(first, 0);
  guide2_ = dualGuides_ ? std::max(second, 0) : -1;
  update();
}

void TOARuler::HideGuides() {
  guide1_ = -1;
  guide2_ = -1;
  update();
}

void TOARuler::DrawGuide(QPainter& p, int pos) const {
  if (pos < 0) return;
  // NOT mode: a guide drawn twice disappears, and it stays visible on ticks and labels alike.
  p.setCompositionMode(QPainter::RasterOp_NotDestination);
  if (orientation_ == roHorizontal)
    p.fillRect(pos, 0, 1, height(), Qt::black);
  else
    p.fillRect(0, pos, width(), 1, Qt::black);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TOARuler::paintEvent(QPaintEvent*) {
  // Paint into an image first: the NOT raster operation of the guides needs a raster surface.
  QImage surface(size(), QImage::Format_RGB32);
  surface.fill(color_);
  {
    QPainter p(&surface);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    if (borderStyle_ == bsSingle) p.drawRect(0, 0, width() - 1, height() - 1);
    const int thickness = Thickness();
    const QFontMetrics fm(font());
    const std::vector<TRulerTick> ticks = RulerTicks(scale_, Length(), thickness, offset_);
    for (const TRulerTick& t : ticks) {
      if (!t.drawn) continue;
      if (orientation_ == roHorizontal)
        p.drawLine(t.position, thickness - t.length, t.position, thickness - 1);
      else
        p.drawLine(thickness - t.length, t.position, thickness - 1, t.position);
    }
    // The numbers after all ticks: a vertical ruler writes each in a box of its own, over the
    // small ticks that follow it.
    for (const TRulerTick& t : ticks) {
      if (!t.major) continue;
      if (orientation_ == roHorizontal) {
        p.drawText(t.position + 2, 2 + fm.ascent(), t.label);
        continue;
      }
      // A number wider than the ruler ("100" and up) is drawn narrower, never cut.
      const int room = thickness - 4;
      const int advance = fm.horizontalAdvance(t.label);
      const double squeeze = advance > room ? double(room) / advance : 1.0;
      p.save();
      p.translate(2, t.position + 2);
      p.fillRect(QRectF(0, 0, advance * squeeze, fm.height()), color_);
      p.scale(squeeze, 1.0);
      p.drawText(0, fm.ascent(), t.label);
      p.restore();
    }
    DrawGuide(p, guide1_);
    if (dualGuides_) DrawGuide(p, guide2_);
  }
  QPainter out(this);
  out.drawImage(0, 0, surface);
  Q_EMIT Painted();
}

}  // namespace stikora
