#pragma once

#include "objects/OAShapeControl.h"

namespace stikora {

// A rectangle outline of LineWidth pixels, or a block filled with Color.
class TOARectangle : public TOAFramedShape {
 public:
  explicit TOARectangle(TObjectHost* owner);

 protected:
  void Render() override;
};

// The rectangle's hit area for a box of width × height: the whole inside when filled, else the
// frame band widened by the margin on both sides.
PsRec RectangleHitArea(int width, int height, int lineWidth, bool filled);

}  // namespace stikora
