#pragma once

#include "objects/OALineControl.h"

namespace stikora {

// A line at any slope between two end points. Its style follows from the end points:
// falling or rising diagonal, or vertical/horizontal when it is within a pixel of the axis.
class TOALine : public TOALineControl {
 public:
  explicit TOALine(TObjectHost* owner);

 protected:
  TShape Shape() const override;
  void ClassifyStyle() override;
};

}  // namespace stikora
