#include "objects/OABoxControl.h"

#include "objects/Units.h"

namespace stikora {
namespace {

int MmToPixels(double mm, double zoom) { return MmTenthsToPixels(mm * 10.0 * zoom); }

}  // namespace

void TOABoxControl::SetAbsLeft(double mm) {
  if (mm == absLeft_) return;
  absLeft_ = mm;
  virLeft_ = MmToPixels(mm, Zoom());
  SetBounds(virLeft_, Top(), Width(), Height());
}

void TOABoxControl::SetAbsTop(double mm) {
  if (mm == absTop_) return;
  absTop_ = mm;
  virTop_ = MmToPixels(mm, Zoom());
  SetBounds(Left(), virTop_, Width(), Height());
}

void TOABoxControl::SetVirLeft(int px) {
  if (px == virLeft_) return;
  virLeft_ = px;
  SetBounds(px, Top(), Width(), Height());
  absLeft_ = PixelsToMm(Zoom(), px);
}

void TOABoxControl::SetVirTop(int px) {
  if (px == virTop_) return;
  virTop_ = px;
  SetBounds(Left(), px, Width(), Height());
  absTop_ = PixelsToMm(Zoom(), px);
}

void TOABoxControl::SetZoom(double zoom) {
  if (zoom == Zoom()) return;
  virLeft_ = MmToPixels(absLeft_, zoom);
  virTop_ = MmToPixels(absTop_, zoom);
  SetBounds(virLeft_, virTop_, Width(), Height());
  StoreZoom(zoom);
  ApplyZoomToSize();
  Rerender();
}

void TOASizedControl::SetAbsWidth(double mm) {
  if (mm == absWidth_) return;
  absWidth_ = mm;
  virWidth_ = MmToPixels(mm, Zoom());
  SetBounds(Left(), Top(), virWidth_, Height());
  Rerender();
}

void TOASizedControl::SetAbsHeight(double mm) {
  if (mm == absHeight_) return;
  absHeight_ = mm;
  virHeight_ = MmToPixels(mm, Zoom());
  SetBounds(Left(), Top(), Width(), virHeight_);
  Rerender();
}

void TOASizedControl::SetVirWidth(int px) {
  if (px == virWidth_) return;
  virWidth_ = px;
  SetBounds(Left(), Top(), px, Height());
  absWidth_ = PixelsToMm(Zoom(), px);
  Rerender();
}

void TOASizedControl::SetVirHeight(int px) {
  if (px == virHeight_) return;
  virHeight_ = px;
  SetBounds(Left(), Top(), Width(), px);
  absHeight_ = PixelsToMm(Zoom(), px);
  Rerender();
}

void TOASizedControl::ApplyZoomToSize() {
  virWidth_ = MmToPixels(absWidth_, Zoom());
  virHeight_ = MmToPixels(absHeight_, Zoom());
  SetBounds(Left(), Top(), virWidth_, virHeight_);
}

}  // namespace stikora
