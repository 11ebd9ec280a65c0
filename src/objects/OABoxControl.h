#pragma once

#include "objects/OAControl.h"

namespace stikora {

// A box-shaped object placed by its top-left corner in millimetres (text, barcode, image,
// rectangle, ellipse, inverse area). The pixel position follows from the millimetres at the
// current zoom; setting pixels stores millimetres rounded to 0.001 mm.
class TOABoxControl : public TOAControl {
 public:
  using TOAControl::TOAControl;

  double AbsLeft() const { return absLeft_; }
  double AbsTop() const { return absTop_; }
  void SetAbsLeft(double mm);
  void SetAbsTop(double mm);

  int VirLeft() const { return virLeft_; }
  int VirTop() const { return virTop_; }
  void SetVirLeft(int px);
  void SetVirTop(int px);

  // Recomputes the pixel geometry from millimetres at the new factor, then re-renders.
  void SetZoom(double zoom) override;

 protected:
  // Pixel size at the current zoom from millimetres (classes with millimetre sizes override).
  virtual void ApplyZoomToSize() {}
  // Re-renders the object's look at its current geometry and zoom.
  virtual void Rerender() {}

 private:
  double absLeft_ = 0;
  double absTop_ = 0;
  int virLeft_ = 0;
  int virTop_ = 0;
};

// A box object whose size is also kept in millimetres (image, rectangle, ellipse, inverse area).
class TOASizedControl : public TOABoxControl {
 public:
  using TOABoxControl::TOABoxControl;

  double AbsWidth() const { return absWidth_; }
  double AbsHeight() const { return absHeight_; }
  void SetAbsWidth(double mm);
  void SetAbsHeight(double mm);

  int VirWidth() const { return virWidth_; }
  int VirHeight() const { return virHeight_; }
  void SetVirWidth(int px);
  void SetVirHeight(int px);

 protected:
  void ApplyZoomToSize() override;

 private:
  double absWidth_ = 0;
  double absHeight_ = 0;
  int virWidth_ = 0;
  int virHeight_ = 0;
};

}  // namespace stikora
