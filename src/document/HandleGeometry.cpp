/*
 * Works out where selection handles lie, which one is under the mouse and what a box or line
 * becomes while a handle is dragged. The functions are pure calculations in workspace pixels and
 * change no object. Lines have two handles and other objects eight, told apart by a dynamic_cast.
 * Handle numbers start at 1, so HandleAt can use 0 for a miss and its result can go straight to
 * ResizedBox or ResizedLine.
 */
#include "document/HandleGeometry.h"

#include <algorithm>

#include "objects/OAHVLine.h"

namespace stikora {
namespace {

constexpr int kHalf = kHandleSize / 2;

// Which edges each box handle moves: left, top, right, bottom.
struct TEdges {
  bool left, top, right, bottom;
};
// The row order must match BoxHandlePoints, because handle number minus 1 indexes both. Handle 5,
// for example, is the middle of the right side and moves only the right edge.
constexpr TEdges kHandleEdges[8] = {
    {true, true, false, false},  {false, true, false, false}, {false, true, true, false}, {true, false, false, false},
    {false, false, true, false}, {true, false, false, true},  {false, false, false, true}, {false, false, true, true},
};

void AppendPoint(QStringList& list, QPoint p) {
  list << QString::number(p.x()) << QString::number(p.y());
}

// With kHalf at 4, a handle at x 100 is hit from 97 to 103; 96 and 104 are outside.
bool StrictlyInsideHandle(QPoint handlePoint, QPoint p) {
  return p.x() > handlePoint.x() - kHalf && p.x() < handlePoint.x() + kHalf && p.y() > handlePoint.y() - kHalf &&
         p.y() < handlePoint.y() + kHalf;
}

}  // namespace

std::array<QPoint, 8> BoxHandlePoints(const QRect& box) {
  const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
  // QRect's right() is the last pixel inside, so left 10 and width 20 give r = 29 and cx = 20.
  const int cx = l + box.width() / 2, cy = t + box.height() / 2;
  return {QPoint(l, t), QPoint(cx, t), QPoint(r, t), QPoint(l, cy), QPoint(r, cy), QPoint(l, b), QPoint(cx, b), QPoint(r, b)};
}

std::array<QPoint, 2> LineHandlePoints(const TOAControl& object) {
  // The cast is unchecked, so the caller must know that the object is a line.
  const auto& line = static_cast<const TOALineControl&>(object);
  return {QPoint(line.StartX(), line.StartY()), QPoint(line.EndX(), line.EndY())};
}

QStringList HandleListOf(const std::vector<TOAControl*>& selection) {
  QStringList list;
  const QPoint half(kHalf, kHalf);
  for (const TOAControl* o : selection) {
    if (dynamic_cast<const TOALineControl*>(o)) {
      list << QStringLiteral("1") << QStringLiteral("0");
      // The list holds the top-left corner of each square: an end at (100, 50) is written as 96,
      // 46. A line takes 6 strings in all, a box 26.
      for (QPoint p : LineHandlePoints(*o)) AppendPoint(list, p - half);
      continue;
    }
    list << QStringLiteral("0") << QStringLiteral("0");
    const QRect box = o->BoundsRect();
    for (QPoint p : BoxHandlePoints(box)) AppendPoint(list, p - half);
    for (QPoint p : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) AppendPoint(list, p);
  }
  return list;
}

QRect HandleArea(const TOAControl& object) {
  QRect area = object.BoundsRect();
  if (dynamic_cast<const TOALineControl*>(&object)) {
    const auto ends = LineHandlePoints(object);
    // The end points may come in either order; normalized() makes a proper rectangle before it is
    // united with the bounds.
    area = area.united(QRect(ends[0], ends[1]).normalized());
  }
  return area.adjusted(-kHalf - 1, -kHalf - 1, kHalf + 1, kHalf + 1);
}

int HandleAt(const TOAControl& object, QPoint point) {
  if (dynamic_cast<const TOALineControl*>(&object)) {
    const auto ends = LineHandlePoints(object);
    for (int i = 0; i < 2; ++i)
      if (StrictlyInsideHandle(ends[static_cast<size_t>(i)], point)) return i + 1;
    return 0;
  }
  const auto points = BoxHandlePoints(object.BoundsRect());
  // Where the handles of a small box overlap, the lowest number wins.
  for (int i = 0; i < 8; ++i)
    if (StrictlyInsideHandle(points[static_cast<size_t>(i)], point)) return i + 1;
  return 0;
}

QRect ResizedBox(const QRect& box, int handle, QPoint mouse) {
  // A number outside 1 to 8, including HandleAt's 0, leaves the box as it is and keeps the table
  // index in range.
  if (handle < 1 || handle > 8) return box;
  const TEdges& e = kHandleEdges[handle - 1];
  int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
  // Edges the handle does not own keep their place. With x from 10 to 50, dragging handle 5 to x 4
  // gives l = 10 and r = 4, returned as 4 to 10.
  if (e.left) l = mouse.x();
  if (e.top) t = mouse.y();
  if (e.right) r = mouse.x();
  if (e.bottom) b = mouse.y();
  // Dragged past the opposite edge, the box turns round.
  return QRect(QPoint(std::min(l, r), std::min(t, b)), QPoint(std::max(l, r), std::max(t, b)));
}

void ResizedLine(const TOAControl& object, int handle, QPoint mouse, QPoint& start, QPoint& end) {
  const auto ends = LineHandlePoints(object);
  start = ends[0];
  end = ends[1];
  // Handle 1 moves the start and other values move the end, so callers must rule out 0 first.
  QPoint& moved = handle == 1 ? start : end;
  QPoint target = mouse;
  // A vertical line keeps the x of the dragged end and a horizontal one its y, so neither can
  // tilt.
  if (const auto* hv = dynamic_cast<const TOAHVLine*>(&object)) {
    if (hv->Vertical())
      target.setX(moved.x());
    else
      target.setY(moved.y());
  }
  moved = target;
}

}  // namespace stikora
