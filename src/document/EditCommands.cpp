/*
 * Carries out the delete, move, nudge, turn, do-not-print and property commands on the selection
 * of the document passed in; nothing is kept here between calls. Deleting, moving, nudging and
 * turning share one order: check that the selection fits, hide the handles, record the undo step,
 * and only then change the objects. The document is told afterwards, so that its registry,
 * modified flag and command states follow. Turning also uses the document's rotation memory, which
 * moves and nudges drop.
 */
#include "document/EditCommands.h"

#include <algorithm>
#include <limits>

#include "document/LabelDocument.h"
#include "document/ObjectGeometry.h"
#include "document/UndoCommands.h"
#include "objects/OALineControl.h"
#include "objects/OAShapeControl.h"

namespace stikora {
namespace {

constexpr double kStepMm = 1.0;

// A unit step: moves by millimetres scale it with kStepMm, nudges take it as pixels.
struct TStep {
  int dx, dy;
};
// Indexed by TMoveDirection.
constexpr TStep kSteps[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// Guards the index into kSteps, since the direction arrives as a plain int.
bool ValidDirection(int direction) { return direction >= mdUp && direction <= mdRight; }

// The end of a move: new containment, the label changed, the main window told.
void Moved(TLabelDocument& doc) {
  doc.UpdateRegistry(doc.Selection());
  doc.SetModified(true);
  doc.ShowSelectionInfo();
  doc.RefreshCommandStates();
}

// Where an object lies past the label's left or top edge, it is put back at the edge.
bool ClampToLabel(TOAControl& object) {
  if (auto* line = dynamic_cast<TOALineControl*>(&object)) {
    const int dx = std::max(0, -std::min(line->StartX(), line->EndX()));
    const int dy = std::max(0, -std::min(line->StartY(), line->EndY()));
    // Reports a position below 1, not below 0, so an object lying exactly at 0 counts as held
    // although it is not moved. With x from -3 to 10, dx is 3 and the result is true.
    const bool below = std::min(line->StartX(), line->EndX()) < 1 || std::min(line->StartY(), line->EndY()) < 1;
    if (dx || dy) MoveByPixels(object, dx, dy);
    return below;
  }
  const bool below = object.Left() < 1 || object.Top() < 1;
  MoveByPixels(object, std::max(0, -object.Left()), std::max(0, -object.Top()));
  return below;
}

}  // namespace

void DeleteSelection(TLabelDocument& doc) {
  if (doc.SelectionCount() == 0) return;
  doc.HideHandles();
  // A copy is needed because RemoveObject clears the selection on its first call.
  const std::vector<TOAControl*> doomed = doc.Selection();
  RecordAction(doc, opDeleted, doomed, false);
  for (TOAControl* o : doomed) doc.RemoveObject(o);
  doc.ClearSelection();
  doc.SetModified(true);
  doc.RefreshCommandStates();
}

void MoveSelection(TLabelDocument& doc, int direction, bool fromKeyboard) {
  if (doc.SelectionCount() == 0 || !ValidDirection(direction)) return;
  const TStep step = kSteps[direction];
  // Up and left are refused as a whole when the selection lies less than 1 mm from the edge.
  auto edge = [&](const TOAControl* o) { return step.dy < 0 ? MinMmY(*o) : MinMmX(*o); };
  const bool towardsEdge = step.dx < 0 || step.dy < 0;
  if (towardsEdge) {
    // The object nearest the edge decides for the whole selection: at 0.8 mm nothing moves, at
    // exactly 1.0 mm everything may.
    double nearest = std::numeric_limits<double>::max();
    for (const TOAControl* o : doc.Selection()) nearest = std::min(nearest, edge(o));
    if (nearest < kStepMm) return;
  }
  doc.HideHandles();
  // A remembered placement no longer fits once the object moves; the next turn would throw it back
  // there.
  doc.ForgetRotation();
  RecordAction(doc, opMoved, doc.Selection(), false);
  for (TOAControl* o : doc.Selection()) {
    if (towardsEdge && edge(o) < kStepMm) break;  // objects already moved stay moved
    MoveByMm(*o, step.dx * kStepMm, step.dy * kStepMm);
  }
  if (!fromKeyboard) doc.ShowHandles();
  Moved(doc);
}

void NudgeSelection(TLabelDocument& doc, int direction) {
  if (doc.SelectionCount() == 0 || !ValidDirection(direction)) return;
  const TStep step = kSteps[direction];
  if (step.dx < 0 || step.dy < 0) {
    int nearest = std::numeric_limits<int>::max();
    for (const TOAControl* o : doc.Selection()) nearest = std::min(nearest, step.dy < 0 ? o->Top() : o->Left());
    // The target position must be at least 1: an object at 2 may go to 1, one at 1 stays.
    if (nearest - 1 < 1) return;
  }
  doc.HideHandles();
  doc.ForgetRotation();
  RecordAction(doc, opMoved, doc.Selection(), false);
  for (TOAControl* o : doc.Selection()) MoveByPixels(*o, step.dx, step.dy);
  Moved(doc);
}

bool RotateSelection(TLabelDocument& doc, int degrees) {
  if (doc.SelectionCount() != 1) return false;
  TOAControl& o = *doc.Selection().front();
  doc.HideHandles();
  // Recorded before RestorePosition, so undo returns to the held position the user saw.
  RecordAction(doc, opRotated, {&o}, true);
  TRotationMemory& memory = doc.RotationMemory();
  // The turn starts from where the object would lie without the edge. A box turned to left -5 is
  // held at 0, but the next turn starts from -5 again, so repeated turns do not make it drift.
  if (memory.Object == &o) RestorePosition(o, memory.Unclamped, doc.ZoomFactor(), doc.PrinterSetting().Dpi());
  doc.ForgetRotation();
  if (auto* line = dynamic_cast<TOALineControl*>(&o)) line->SetAgFlag(1);
  if (auto* shape = dynamic_cast<TOAShapeControl*>(&o)) shape->SetAgFlag(1);
  // The remainder brings 450 down to a quarter turn: 0 + 450 gives 90, and 270 + 90 gives 0.
  o.SetAngle((o.Angle() + degrees) % 360);
  // Taken before ClampToLabel moves the object; afterwards the free placement would be lost.
  const TPlacement unclamped = PlacementOf(o);
  if (ClampToLabel(o)) {
    memory.Object = &o;
    memory.Unclamped = unclamped;
  }
  doc.UpdateRegistry({&o});
  doc.SetModified(true);
  doc.ShowHandles();
  doc.ShowSelectionInfo();
  doc.RefreshCommandStates();
  return true;
}

void SetDoNotPrint(TLabelDocument& doc, bool notPrint) {
  if (doc.SelectionCount() != 1) return;
  TOAControl& o = *doc.Selection().front();
  // An unchanged flag must not mark the label as modified.
  if (o.DoNotPrint() == notPrint) return;
  o.SetVirReadPr(notPrint ? 1 : 0);
  doc.SetModified(true);
  doc.RefreshCommandStates();
}

bool SelectionDoesNotPrint(const TLabelDocument& doc) {
  return doc.SelectionCount() > 0 && doc.Selection().front()->DoNotPrint();
}

void EditProperties(TLabelDocument& doc) {
  if (doc.SelectionCount() != 1) return;
  if (doc.View()) doc.View()->FinishMouseDrag();
  // Releasing a rubber band may have chosen other objects.
  if (doc.SelectionCount() != 1) return;
  TOAControl& o = *doc.Selection().front();
  if (o.ObjStyle() == osInvertArea) return;
  // Recorded before the dialog opens: a cancelled dialog leaves a step that changes nothing,
  // and the label only counts as changed when the dialog was confirmed.
  const bool wasModified = doc.Modified();
  RecordAction(doc, opProperties, {&o}, true);
  // A document without a view is treated like a cancelled dialog, and the modified flag goes back
  // to its earlier value.
  if (!doc.View() || !doc.View()->EditObjectProperties(o)) doc.SetModified(wasModified);
  doc.ShowHandles();
  doc.ShowSelectionInfo();
  doc.UpdateRegistry({&o});
  doc.RefreshCommandStates();
}

void RedrawHandles(TLabelDocument& doc) {
  if (doc.SelectionCount() > 0) doc.ShowHandles();
}

}  // namespace stikora
