#pragma once

#include <QImage>

#include "objects/OABoxControl.h"
#include "objects/PictureFile.h"

namespace stikora {

// A picture on the label. The picture as loaded (OrgPicture) stays untouched; the shown and
// printed picture (Picture) is rebuilt from it on every change: turn, size, contrast and
// brightness, colour offsets, mirroring, black and white, inversion.
class TOACustomImage : public TOASizedControl {
 public:
  TOACustomImage(TObjectHost* owner, const QString& baseName);

  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& picture);
  const QImage& OrgPicture() const { return orgPicture_; }
  // A 1-bit picture stays 1-bit and sets ImgFormat 1; any other becomes 24-bit.
  void SetOrgPicture(const QImage& picture);
  void SetOrgPicture(const TPicture& picture);

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { transparent_ = v; }
  bool Invert() const { return invert_; }
  void SetInvert(bool v);
  bool Vertical() const { return vertical_; }
  void SetVertical(bool v);
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool v);
  int BW() const { return bw_; }
  void SetBW(int v);
  int Ctr() const { return ctr_; }
  void SetCtr(int v);
  int Brt() const { return brt_; }
  void SetBrt(int v);
  int Red() const { return red_; }
  void SetRed(int v);
  int Green() const { return green_; }
  void SetGreen(int v);
  int Blue() const { return blue_; }
  void SetBlue(int v);
  int HeightWidthRatio() const { return heightWidthRatio_; }
  void SetHeightWidthRatio(int v);
  int OriginalSize() const { return originalSize_; }
  void SetOriginalSize(int v);
  // OrgHeight / OrgWidth of the loaded picture.
  double Aspect() const { return aspect_; }

  int ImageOffset() const { return imageOffset_; }
  void SetImageOffset(int v) { imageOffset_ = v; }
  int ImageLength() const { return imageLength_; }
  void SetImageLength(int v) { imageLength_ = v; }
  int OrgWidth() const { return orgWidth_; }
  int OrgHeight() const { return orgHeight_; }
  int DragWidth() const { return dragWidth_; }
  void SetDragWidth(int px);
  int DragHeight() const { return dragHeight_; }
  void SetDragHeight(int px);
  int OrgDragWidth() const { return orgDragWidth_; }
  int OrgDragHeight() const { return orgDragHeight_; }
  int DragWidthFlag() const { return dragWidthFlag_; }
  void SetDragWidthFlag(int v) { dragWidthFlag_ = v; }
  int PrintHide() const { return printHide_; }
  void SetPrintHide(int v) { printHide_ = v; }
  int ImgFormat() const { return imgFormat_; }
  void SetImgFormat(int v) { imgFormat_ = v; }
  int ZoomStyle() const { return zoomStyle_; }
  void SetZoomStyle(int v) { zoomStyle_ = v; }

  // Quarter turn about the centre: the box, its millimetres and the wanted size swap.
  void ApplyAngle() override;

 protected:
  void ApplyZoomToSize() override;
  void Rerender() override;

 private:
  bool QuarterTurned() const;
  template <typename T>
  void Change(T& field, T value) {
    if (field == value) return;
    field = value;
    Rerender();
  }

  QImage picture_;
  QImage orgPicture_;
  bool transparent_ = false;
  bool invert_ = false;
  bool vertical_ = false;
  bool horizontal_ = false;
  int bw_ = 0;
  int ctr_ = 0;
  int brt_ = 0;
  int red_ = 0;
  int green_ = 0;
  int blue_ = 0;
  int heightWidthRatio_ = 0;
  int originalSize_ = 0;
  double aspect_ = 0;
  int imageOffset_ = 0;
  int imageLength_ = 0;
  int orgWidth_ = 1;
  int orgHeight_ = 2;
  int dragWidth_ = 0;
  int dragHeight_ = 0;
  int orgDragWidth_ = 0;
  int orgDragHeight_ = 0;
  int dragWidthFlag_ = 0;
  int printHide_ = 0;
  int imgFormat_ = 0;
  int zoomStyle_ = 0;
  bool rendering_ = false;
};

// The image object of the designer.
class TOAImage : public TOACustomImage {
 public:
  explicit TOAImage(TObjectHost* owner);

  // True while a picture is being loaded from a file.
  bool beloaded() const { return beloaded_; }
  // Takes a loaded picture as both the original and the shown picture and sizes the object
  // to the picture's own size at the current zoom.
  void LoadPicture(const TPicture& picture);

 private:
  bool beloaded_ = false;
};

}  // namespace stikora
