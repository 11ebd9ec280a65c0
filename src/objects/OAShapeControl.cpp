#include "objects/OAShapeControl.h"

#include "objects/Dither.h"
#include "objects/Units.h"

namespace stikora {

int LineWidthAtZoom(double mmLineWidth, double zoom) {
  const int px = MmTenthsToPixels(zoom * mmLineWidth * 10.0);
  return px <= 0 ? 1 : px;
}

TOAShapeControl::TOAShapeControl(TObjectHost* owner, int objStyle, const QString& baseName)
    : TOASizedControl(owner, objStyle, baseName) {}

void TOAShapeControl::SetLineWidth(int px) {
  lineWidth_ = px;
  Rerender();
}

bool TOAShapeControl::HitTest(QPoint p) const { return area_.Hits(p.x() - Left(), p.y() - Top()); }

void TOAShapeControl::ApplyAngle() {
  if (agFlag_ != 1) return;
  const int w = Width();
  const int h = Height();
  const double absW = AbsWidth();
  const double absH = AbsHeight();
  Batch([&] {
    // Quarter turn about the centre: the box keeps its middle, width and height swap.
    SetVirLeft(Left() + (w - h) / 2);
    SetVirTop(Top() + (h - w) / 2);
    SetAbsWidth(absH);
    SetAbsHeight(absW);
  });
}

void TOAShapeControl::Rerender() {
  if (suspended_) return;
  suspended_ = true;
  Render();
  if (absFlag_ == 1) {
    SetAbsLeft(PixelsToMm(Zoom(), Left()));
    SetAbsTop(PixelsToMm(Zoom(), Top()));
    SetAbsWidth(PixelsToMm(Zoom(), Width()));
    SetAbsHeight(PixelsToMm(Zoom(), Height()));
  }
  suspended_ = false;
}

void TOAShapeControl::EnsureMinimumSize(int min) {
  if (Width() < min) SetVirWidth(min);
  if (Height() < min) SetVirHeight(min);
}

void TOAFramedShape::SetColor(QColor c) {
  color_ = c;
  Rerender();
}

void TOAFramedShape::SetFill(int v) {
  fill_ = v;
  SetFillInter(v == 1 ? 1 : 0);
  Rerender();
}

void TOAFramedShape::SetScreenPrn(int v) {
  if (v == screenPrn_) return;
  screenPrn_ = v;
  Rerender();
}

void TOAFramedShape::ApplyZoomToSize() {
  TOASizedControl::ApplyZoomToSize();
  lineWidth_ = LineWidthAtZoom(mmLineWidth_, Zoom());
}

void TOAFramedShape::Publish(const QImage& drawing) {
  SetDstBitmap(screenPrn_ == 1 ? dither::ShapeForPrinting(drawing, color_) : drawing);
}

}  // namespace stikora
