#include "objects/OAHVLine.h"

#include <numbers>

namespace stikora {

TOAHVLine::TOAHVLine(TObjectHost* owner) : TOALineControl(owner, QStringLiteral("HVLine")) {
  SetInitialLineWidth(1);
  SetBounds(0, 0, 30, 30);
}

TOALineControl::TShape TOAHVLine::Shape() const { return Vertical() ? TShape::Vertical : TShape::Horizontal; }

void TOAHVLine::ClassifyStyle() { lineFlag_ = Vertical() ? 2 : 3; }

double TOAHVLine::PlacementAngle() const { return Vertical() ? std::numbers::pi / 2 : 0.0; }

void TOAHVLine::AfterTurn() { style_ = Vertical() ? lsTop : lsLeft; }

}  // namespace stikora
