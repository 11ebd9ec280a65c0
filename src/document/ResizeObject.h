#pragma once

#include <QPoint>
#include <QRect>
#include <QStringList>

namespace stikora {

class TLabelDocument;
class TOAControl;

// The end of resizing the one selected object with a handle: records the object, then applies
// the new box by the rules of its kind (texts refit their font, barcodes change their bar
// sizes, images and shapes take the box). The box is made at least 5 × 5 pixels.
void FinishResize(TLabelDocument& document, TOAControl& object, QRect box);
// The same for a line dragged by an end point; a horizontal or vertical line longer than
// 490 mm is cut to 490 mm from its start.
void FinishLineResize(TLabelDocument& document, TOAControl& line, QPoint start, QPoint end);

// Status bar panels 4 and 5 while a box is dragged out (position and size in millimetres) or a
// line end is dragged (the mouse point and the line's length).
QStringList ResizeStatusTexts(const TOAControl& object, double zoom, const QRect& box);
QStringList LineResizeStatusTexts(const TOAControl& line, double zoom, QPoint start, QPoint end, QPoint mouse);

}  // namespace stikora
