#pragma once

#include "objects/OAShapeControl.h"

namespace stikora {

// An ellipse in its box: a ring LineWidth pixels wide, or a disc filled with Color.
class TOAEllipse : public TOAFramedShape {
 public:
  explicit TOAEllipse(TObjectHost* owner);

  // Exact row spans of the drawn ellipse (height + 1 rows, no margin).
  const PsRec& PrnArea() const { return prnArea_; }

 protected:
  void Render() override;

 private:
  PsRec prnArea_;
};

// Columns [first, last] of row y whose pixel centres lie inside the ellipse with centre
// (cx, cy) and semi-axes rx, ry; first > last when the row misses it.
struct TColumnRange {
  int first = 0;
  int last = -1;
  bool Empty() const { return first > last; }
};
TColumnRange EllipseRow(double cx, double cy, double rx, double ry, int y);

// The part of the outer range outside the inner range: one or two spans, or an empty row.
PsRow RingRow(TColumnRange outer, TColumnRange inner);

}  // namespace stikora
