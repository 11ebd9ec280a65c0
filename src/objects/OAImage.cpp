#include "objects/OAImage.h"

#include <utility>

#include "objects/ImagePipeline.h"
#include "objects/RotateBitmap.h"
#include "objects/Units.h"

namespace stikora {

TOACustomImage::TOACustomImage(TObjectHost* owner, const QString& baseName)
    : TOASizedControl(owner, osImage, baseName) {
  rendering_ = true;  // one render once the box is set
  SetVirWidth(50);
  SetVirHeight(50);
  rendering_ = false;
  Rerender();
}

void TOACustomImage::SetPicture(const QImage& picture) {
  picture_ = PictureFromImage(picture, picture.depth() == 1 ? "bmp" : "").image;
  Rerender();
}

void TOACustomImage::SetOrgPicture(const QImage& picture) {
  SetOrgPicture(PictureFromImage(picture, picture.depth() == 1 ? "bmp" : ""));
}

void TOACustomImage::SetOrgPicture(const TPicture& picture) {
  orgPicture_ = picture.image;
  imgFormat_ = picture.imgFormat;
  orgWidth_ = picture.image.width();
  orgHeight_ = picture.image.height();
  aspect_ = orgWidth_ > 0 ? static_cast<double>(orgHeight_) / orgWidth_ : 0.0;
  Rerender();
}

void TOACustomImage::SetInvert(bool v) { Change(invert_, v); }
void TOACustomImage::SetVertical(bool v) { Change(vertical_, v); }
void TOACustomImage::SetHorizontal(bool v) { Change(horizontal_, v); }
void TOACustomImage::SetBW(int v) { Change(bw_, v); }
void TOACustomImage::SetCtr(int v) { Change(ctr_, v); }
void TOACustomImage::SetBrt(int v) { Change(brt_, v); }
void TOACustomImage::SetRed(int v) { Change(red_, v); }
void TOACustomImage::SetGreen(int v) { Change(green_, v); }
void TOACustomImage::SetBlue(int v) { Change(blue_, v); }
void TOACustomImage::SetHeightWidthRatio(int v) { Change(heightWidthRatio_, v); }
void TOACustomImage::SetOriginalSize(int v) { Change(originalSize_, v); }

bool TOACustomImage::QuarterTurned() const {
  const int a = ((Angle() % 360) + 360) % 360;
  return a == 90 || a == 270;
}

void TOACustomImage::SetDragWidth(int px) {
  if (Zoom() == 0) return;
  dragWidth_ = px;
  if (aspect_ == 0 && orgWidth_ > 0) aspect_ = static_cast<double>(orgHeight_) / orgWidth_;
  if (QuarterTurned())
    dragHeight_ = aspect_ != 0 ? RoundToInt(px / aspect_) : 0;
  else
    dragHeight_ = RoundToInt(px * aspect_);
  dragWidthFlag_ = 1;
  orgDragWidth_ = RoundToInt(dragWidth_ / Zoom());
  orgDragHeight_ = RoundToInt(dragHeight_ / Zoom());
  Rerender();
}

void TOACustomImage::SetDragHeight(int px) {
  if (Zoom() == 0) return;
  dragHeight_ = px;
  if (aspect_ == 0 && orgWidth_ > 0) aspect_ = static_cast<double>(orgHeight_) / orgWidth_;
  if (QuarterTurned())
    dragWidth_ = RoundToInt(px * aspect_);
  else
    dragWidth_ = aspect_ != 0 ? RoundToInt(px / aspect_) : 0;
  orgDragWidth_ = RoundToInt(dragWidth_ / Zoom());
  orgDragHeight_ = RoundToInt(dragHeight_ / Zoom());
  Rerender();
}

void TOACustomImage::ApplyZoomToSize() {
  TOASizedControl::ApplyZoomToSize();
  dragWidth_ = RoundToInt(Zoom() * orgDragWidth_);
  dragHeight_ = RoundToInt(Zoom() * orgDragHeight_);
}

void TOACustomImage::ApplyAngle() {
  const double absW = AbsWidth();
  const double absH = AbsHeight();
  rendering_ = true;
  SetAbsWidth(absH);
  SetAbsHeight(absW);
  // The wanted size turns with the box, at every zoom.
  std::swap(dragWidth_, dragHeight_);
  std::swap(orgDragWidth_, orgDragHeight_);
  rendering_ = false;
  Rerender();
  const int shiftX = (Height() - Width()) / 2;
  const int shiftY = (Width() - Height()) / 2;
  SetVirLeft(VirLeft() + shiftX);
  SetVirTop(VirTop() + shiftY);
}

void TOACustomImage::Rerender() {
  if (rendering_) return;
  rendering_ = true;
  QImage turned = RotateBitmap(orgPicture_, Angle(), Qt::white);
  // The turned copy carries one spare white row at the bottom; it is not part of the picture.
  if (!turned.isNull() && turned.height() > 1) turned = turned.copy(0, 0, turned.width(), turned.height() - 1);

  const bool quarter = QuarterTurned();
  if (originalSize_ == 1) {
    int w = RoundToInt(Zoom() * orgWidth_);
    int h = RoundToInt(Zoom() * orgHeight_);
    if (quarter) std::swap(w, h);
    SetVirWidth(w);
    SetVirHeight(h);
    dragWidth_ = RoundToInt(orgWidth_ * Zoom());
    dragHeight_ = RoundToInt(orgHeight_ * Zoom());
  } else if (heightWidthRatio_ == 1) {
    SetVirWidth(dragWidth_);
    SetVirHeight(dragHeight_);
  } else if (!quarter) {
    dragWidth_ = Width();
    dragHeight_ = RoundToInt(Width() * aspect_);
  } else {
    dragHeight_ = Height();
    dragWidth_ = RoundToInt(Height() * aspect_);
  }

  TPictureAdjustments adjust;
  adjust.ctr = ctr_;
  adjust.brt = brt_;
  adjust.red = red_;
  adjust.green = green_;
  adjust.blue = blue_;
  adjust.horizontal = horizontal_;
  adjust.vertical = vertical_;
  adjust.bw = bw_;
  picture_ = ProcessPicture(turned, QSize(Width(), Height()), adjust);
  QImage shown = picture_.convertToFormat(QImage::Format_RGB888);
  if (invert_) shown.invertPixels();
  SetDstBitmap(shown);
  rendering_ = false;
}

TOAImage::TOAImage(TObjectHost* owner) : TOACustomImage(owner, QStringLiteral("Image")) {}

void TOAImage::LoadPicture(const TPicture& picture) {
  beloaded_ = true;
  SetOrgPicture(picture);
  SetPicture(picture.image);
  SetOriginalSize(1);
  SetOriginalSize(0);
  beloaded_ = false;
}

}  // namespace stikora
