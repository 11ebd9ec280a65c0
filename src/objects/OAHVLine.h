#pragma once

#include "objects/OALineControl.h"

namespace stikora {

// A horizontal or vertical line. Its style (lsLeft vertical, lsTop horizontal) is chosen by its
// creator and only a quarter turn changes it.
class TOAHVLine : public TOALineControl {
 public:
  explicit TOAHVLine(TObjectHost* owner);

  bool Vertical() const { return style_ == lsLeft || style_ == lsRight; }

 protected:
  TShape Shape() const override;
  void ClassifyStyle() override;
  double PlacementAngle() const override;
  void AfterTurn() override;
};

}  // namespace stikora
