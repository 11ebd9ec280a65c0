#include "objects/OALine.h"

#include <cstdlib>

namespace stikora {

TOALine::TOALine(TObjectHost* owner) : TOALineControl(owner, QStringLiteral("Line")) {
  SetInitialLineWidth(2);
  SetBounds(0, 0, 20, 20);
}

TOALineControl::TShape TOALine::Shape() const {
  switch (style_) {
    case lsLeft:
    case lsRight: return TShape::Vertical;
    case lsTop:
    case lsBottom: return TShape::Horizontal;
    default: return TShape::Sloped;
  }
}

void TOALine::ClassifyStyle() {
  const int sx = EndX() - StartX();
  const int sy = EndY() - StartY();
  const bool rising = (sx < 0) != (sy < 0) && sx != 0 && sy != 0;
  style_ = rising ? lsLeftBottomToRightTop : lsLeftTopToRightBottom;
  lineFlag_ = rising ? 1 : 0;
  const bool nearVertical = std::abs(sx) <= 1;
  const bool nearHorizontal = std::abs(sy) <= 1;
  auto vertical = [&] { style_ = lsLeft, lineFlag_ = 2; };
  auto horizontal = [&] { style_ = lsTop, lineFlag_ = 3; };
  // For a rising line the horizontal test comes first, for a falling one the vertical.
  if (rising) {
    if (nearHorizontal)
      horizontal();
    else if (nearVertical)
      vertical();
  } else {
    if (nearVertical)
      vertical();
    else if (nearHorizontal)
      horizontal();
  }
}

}  // namespace stikora
