#pragma once

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <array>
#include <vector>

namespace stikora {

class TOAControl;

// Size of a selection handle in pixels.
inline constexpr int kHandleSize = 8;

// The eight handle points of a box: top-left, top-middle, top-right, middle-left, middle-right,
// bottom-left, bottom-middle, bottom-right (handles 1 to 8).
std::array<QPoint, 8> BoxHandlePoints(const QRect& box);
// A line's two handle points: its start and its end.
std::array<QPoint, 2> LineHandlePoints(const TOAControl& line);

// The handle list the painting object draws (SizeHandlePos): per object "1","0" and the two
// end-point squares of a line, or "0","0", the eight handle squares and the four outline corners
// of a box.
QStringList HandleListOf(const std::vector<TOAControl*>& selection);
// The workspace area the handles of an object cover.
QRect HandleArea(const TOAControl& object);

// The handle of the object under a point (1 to 8 for a box, 1 start and 2 end of a line), or 0.
// The point must lie strictly inside the handle's square.
int HandleAt(const TOAControl& object, QPoint point);

// The box while handle `handle` is dragged to `mouse`: the edges the handle owns follow it.
QRect ResizedBox(const QRect& box, int handle, QPoint mouse);
// The end points while a line's handle is dragged; a horizontal or vertical line's end moves
// along its axis only.
void ResizedLine(const TOAControl& line, int handle, QPoint mouse, QPoint& start, QPoint& end);

}  // namespace stikora
