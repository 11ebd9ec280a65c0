#pragma once

#include "objects/OAShapeControl.h"

namespace stikora {

// A box that shows everything under it inverted on screen and prints as a reverse block.
// It paints as an inverting rectangle; its bitmap is only a thin frame that never shows.
class TOAInvertArea : public TOAShapeControl {
 public:
  explicit TOAInvertArea(TObjectHost* owner);

 protected:
  void Render() override;
};

}  // namespace stikora
