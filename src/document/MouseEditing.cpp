/*
 * Turns mouse input into changes of the document's selection and geometry. PressAt updates the
 * selection at once and reports in a TPress what the drag is to do; FinishMove and
 * FinishRubberBand apply the result when the drag ends. The selection and the hit cycle live in
 * the document, so each call continues from what the last one left there.
 */
#include "document/MouseEditing.h"

#include "document/EditCommands.h"
#include "document/HandleGeometry.h"
#include "document/LabelDocument.h"
#include "document/ObjectGeometry.h"
#include "document/UndoCommands.h"
#include "objects/ObjectClasses.h"

namespace stikora {
namespace {

// The object a click at this point picks: the next one of the objects stacked there after the
// one picked last when the point is the same.
TOAControl* PickAt(TLabelDocument& doc, QPoint point) {
  THitCycle& cycle = doc.HitCycle();
  if (!cycle.Valid || cycle.Point != point) {
    cycle.Ids = doc.Registry().HitTest(point);
    cycle.Index = -1;
    cycle.Point = point;
    cycle.Valid = true;
  }
  if (cycle.Ids.empty()) return nullptr;
  // With three objects under one point, repeated presses give Index 0, 1, 2 and 0 again; a new
  // point restarts at -1, so its first press takes entry 0.
  cycle.Index = (cycle.Index + 1) % static_cast<int>(cycle.Ids.size());
  return doc.Registry().ObjectOfId(cycle.Ids[static_cast<size_t>(cycle.Index)]);
}

}  // namespace

// A document without a shell counts as unlocked, so headless use can edit.
bool EditingLocked(const TLabelDocument& doc) { return doc.Shell() && doc.Shell()->PrintOnly(); }

TPress PressAt(TLabelDocument& doc, QPoint point, bool ctrl, bool shift) {
  TPress press;
  if (EditingLocked(doc)) return press;
  doc.SyncWithObjectList();
  if (doc.SelectionCount() == 1) {
    TOAControl* only = doc.Selection().front();
    // Handles come before the hit test: a handle lying over another object still resizes, and the
    // hit cycle does not advance.
    if (const int handle = HandleAt(*only, point)) {
      press.action = TPressAction::Resize;
      press.handle = handle;
      press.object = only;
      return press;
    }
  }
  TOAControl* hit = PickAt(doc, point);
  press.object = hit;
  const bool drawingTool = doc.CurrentTool() != tlSelect;
  if (!ctrl && !shift && doc.SelectionCount() <= 1) {
    if (!hit || !doc.IsSelected(hit)) doc.ClearSelection();
    if (drawingTool || !hit) {
      press.action = drawingTool ? TPressAction::Draw : TPressAction::RubberBand;
      doc.RefreshCommandStates();
      return press;
    }
  }
  // Ctrl or Shift on empty space also ends up here, whatever the number selected, and clears the
  // selection too.
  if (!hit) {
    // Several selected and empty space clicked.
    doc.ClearSelection();
    press.action = drawingTool ? TPressAction::Draw : TPressAction::RubberBand;
  } else if (ctrl) {
    doc.SelectOnly(hit);
    doc.ShowHandles();
  } else if (shift) {
    if (doc.IsSelected(hit)) {
      doc.RemoveFromSelection(hit);
    } else {
      doc.AddToSelection(hit);
    }
    if (doc.SelectionCount() > 0) doc.ShowHandles();
  } else {
    // Pressing a member of a multiple selection keeps the group, so the drag moves all of it.
    if (!doc.IsSelected(hit)) doc.SelectOnly(hit);
    doc.ShowHandles();
    press.action = TPressAction::Move;
  }
  doc.ShowSelectionInfo();
  doc.RefreshCommandStates();
  return press;
}

void FinishMove(TLabelDocument& doc, int dx, int dy) {
  doc.ForgetRotation();
  if ((dx != 0 || dy != 0) && doc.SelectionCount() > 0) {
    doc.HideHandles();
    const std::vector<TOAControl*> selection = doc.Selection();
    // Recorded while the objects still stand at their old place. The registry is updated after the
    // move because containment is worked out from the new bounds.
    RecordAction(doc, opMoved, selection, selection.size() == 1);
    for (TOAControl* o : selection) MoveByPixels(*o, dx, dy);
    doc.UpdateRegistry(selection);
  }
  doc.SetModified(true);
  doc.ShowHandles();
  doc.ShowSelectionInfo();
  doc.RefreshCommandStates();
}

void FinishRubberBand(TLabelDocument& doc, const QRect& band) {
  doc.ForgetRotation();
  // A band dragged up or left can arrive with its corners swapped. Objects are added to the
  // selection, which PressAt has emptied before it reports RubberBand.
  const QRect inside = band.normalized();
  for (TOAControl* o : doc.ObjectPointers())
    if (inside.contains(o->BoundsRect())) doc.AddToSelection(o);
  doc.ShowHandles();
  doc.ShowSelectionInfo();
  doc.RefreshCommandStates();
}

bool DoubleClick(TLabelDocument& doc) {
  if (EditingLocked(doc)) return false;
  if (doc.SelectionCount() == 0) {
    if (doc.Shell()) doc.Shell()->PageSetupCommand();
    return true;
  }
  if (doc.SelectionCount() == 1) EditProperties(doc);
  return false;
}

}  // namespace stikora
