#pragma once

#include <QPoint>
#include <QRect>

namespace stikora {

class TLabelDocument;
class TOAControl;

// What a left mouse press on the workspace starts.
enum class TPressAction {
  None,        // a selection change only (Ctrl or Shift click)
  Resize,      // a handle of the one selected object was hit
  Move,        // the selection is dragged
  RubberBand,  // the select tool on empty space
  Draw,        // a drawing tool
};

struct TPress {
  TPressAction action = TPressAction::None;
  int handle = 0;                // Resize: 1 to 8 for a box, 1 start / 2 end of a line
  TOAControl* object = nullptr;  // the object hit (Resize: the one resized)
};

// A left press at a workspace point. Clicks on the same point step through the objects
// stacked there; Ctrl selects only the object, Shift adds or removes it. Nothing while the
// station is locked to printing.
TPress PressAt(TLabelDocument& document, QPoint point, bool ctrl, bool shift);

// The end of dragging the selection by (dx, dy) pixels: every selected object moves and is
// recorded as one action (a single object's drag empties the redo stack first). Moved or not,
// the label counts as changed and the handles come back.
void FinishMove(TLabelDocument& document, int dx, int dy);

// The end of a rubber band: every object lying wholly inside is selected.
void FinishRubberBand(TLabelDocument& document, const QRect& band);

// A double click: with nothing selected the page setup command, with one object its
// properties. True when the page setup command ran (the next press is then to be ignored).
// Nothing while the station is locked to printing.
bool DoubleClick(TLabelDocument& document);

// Whether the station is locked to printing, so that the workspace takes no edits.
bool EditingLocked(const TLabelDocument& document);

}  // namespace stikora
