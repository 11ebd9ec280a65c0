/*
 * Turns the workspace's mouse, key and popup events into edits of the label document. A left press
 * asks PressAt what it hits and sets the drag state. Moves then draw only an outline on the
 * overlay and shift the ruler guides, and the release hands the final geometry to the document.
 * The objects themselves therefore stay where they are until the button comes up. Press position,
 * handle and resized object are carried from press to release in members, and every end of a drag
 * goes through ReleaseAt.
 */
#include "document/ui/WorkspaceEditing.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <utility>

#include "document/EditCommands.h"
#include "document/HandleGeometry.h"
#include "document/LabelDocument.h"
#include "document/MouseEditing.h"
#include "document/ObjectGeometry.h"
#include "document/ResizeObject.h"
#include "document/ui/DragOverlay.h"
#include "document/ui/ToolCursors.h"
#include "document/ui/WorkspacePopup.h"
#include "objects/ObjectClasses.h"
#include "objects/ui/OARuler.h"
#include "objects/ui/OAWorkspace.h"

namespace stikora {
namespace {

// What a station locked to printing ignores on the workspace.
bool IsEditingEvent(QEvent::Type type) {
  // Leave is not in the list, so the guides are still hidden on a locked station when the mouse
  // goes out.
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu: return true;
    default: return false;
  }
}

// The sizing cursor of each box handle (1 to 8).
constexpr Qt::CursorShape kHandleCursors[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                               Qt::SizeHorCursor,   Qt::SizeHorCursor, Qt::SizeBDiagCursor,
                                               Qt::SizeVerCursor,   Qt::SizeFDiagCursor};

// Pairs a Qt arrow key with the direction number that the move commands take.
struct TArrow {
  int key;
  int direction;
};
constexpr TArrow kArrows[] = {{Qt::Key_Up, mdUp}, {Qt::Key_Down, mdDown}, {Qt::Key_Left, mdLeft}, {Qt::Key_Right, mdRight}};

// Gives -1 for a key that is no arrow. Key tests the result with >= 0, so the direction constants
// must not be negative.
int ArrowDirection(int key) {
  for (const TArrow& a : kArrows)
    if (a.key == key) return a.direction;
  return -1;
}

// The null rectangle at the start adds nothing to united, so the result is the smallest box around
// all of them; an empty list gives a null rectangle.
QRect Union(const std::vector<QRect>& rects) {
  QRect r;
  for (const QRect& rect : rects) r = r.united(rect);
  return r;
}

}  // namespace

TWorkspaceEditing::TWorkspaceEditing(TLabelDocument& document, TOAWorkspace* workspace, TOARuler* rulerHor,
                                     TOARuler* rulerVer)
    : QObject(workspace),
      doc_(document),
      workspace_(workspace),
      rulerHor_(rulerHor),
      rulerVer_(rulerVer),
      overlay_(new TDragOverlay(workspace)) {
  // A plain widget takes no keyboard focus by default; without this policy the arrow keys and
  // Enter would not arrive here.
  workspace_->setFocusPolicy(Qt::StrongFocus);
}

bool TWorkspaceEditing::HandleEvent(QEvent* event) {
  // Returning true marks the event as used, so a print-only station drops it before any drag or
  // menu can start.
  if (doc_.Shell() && doc_.Shell()->PrintOnly() && IsEditingEvent(event->type())) return true;
  switch (event->type()) {
    case QEvent::MouseButtonPress: return Press(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: return Move(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease: return Release(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick: return DoubleClick(static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress: return Key(static_cast<QKeyEvent*>(event), true);
    case QEvent::KeyRelease: return Key(static_cast<QKeyEvent*>(event), false);
    case QEvent::ContextMenu: {
      auto* menuEvent = static_cast<QContextMenuEvent*>(event);
      Popup(menuEvent->pos(), menuEvent->globalPos());
      return true;
    }
    case QEvent::Leave:
      // During a drag the guides mark the dragged box, so they stay when the mouse leaves the
      // workspace.
      if (drag_ == TDrag::None) {
        rulerHor_->HideGuides();
        rulerVer_->HideGuides();
      }
      return false;
    default: return false;
  }
}

// Workspace pixels become ruler pixels by taking off each ruler's offset: with an offset of 20, x
// = 50 gives 30.
QPoint TWorkspaceEditing::ToRuler(QPoint p) const { return p - QPoint(rulerHor_->Offset(), rulerVer_->Offset()); }

// One guide per ruler, at the mouse. The -1 fills the place of the second guide, which only
// DualGuides sets.
void TWorkspaceEditing::Guides(QPoint mouse) {
  const QPoint at = ToRuler(mouse);
  for (TOARuler* r : {rulerHor_, rulerVer_}) r->SetDualGuides(false);
  rulerHor_->ShowGuides(at.x(), -1);
  rulerVer_->ShowGuides(at.y(), -1);
}

void TWorkspaceEditing::DualGuides(const QRect& box) {
  const QPoint a = ToRuler(box.topLeft());
  // QRect's own right and bottom lie one pixel inside: left 10 and width 5 give right() = 14,
  // while the edge wanted here is 15.
  const QPoint b = ToRuler(QPoint(box.left() + box.width(), box.top() + box.height()));
  for (TOARuler* r : {rulerHor_, rulerVer_}) r->SetDualGuides(true);
  rulerHor_->ShowGuides(a.x(), b.x());
  rulerVer_->ShowGuides(a.y(), b.y());
}

bool TWorkspaceEditing::Press(QMouseEvent* mouse) {
  if (mouse->button() == Qt::RightButton) return false;  // the popup menu follows
  // Other buttons are used up without effect, so they neither start nor disturb a drag.
  if (mouse->button() != Qt::LeftButton) return true;
  workspace_->setFocus(Qt::MouseFocusReason);
  // The flag is cleared as it is read, so exactly one press is dropped. The drag state stays None,
  // and the release that follows has nothing to finish.
  if (std::exchange(ignoreNextPress_, false)) return true;
  const QPoint at = mouse->position().toPoint();
  const Qt::KeyboardModifiers mods = mouse->modifiers();
  const TPress press = PressAt(doc_, at, mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::ShiftModifier));
  // Both points start equal, so that FinishDrag called before the first move releases at the press
  // position.
  pressAt_ = mouseAt_ = at;
  mouseMoved_ = false;
  switch (press.action) {
    case TPressAction::None: return true;
    case TPressAction::Resize:
      drag_ = TDrag::Resize;
      handle_ = press.handle;
      resized_ = press.object;
      // A line has no box with corners and sides, so it gets one cursor for both ends. For the
      // others handle 1 to 8 maps to index 0 to 7.
      workspace_->setCursor(IsLineObject(*resized_) ? QCursor(Qt::SizeAllCursor)
                                                    : QCursor(kHandleCursors[static_cast<size_t>(handle_ - 1)]));
      break;
    case TPressAction::Move: drag_ = TDrag::Move; break;
    case TPressAction::RubberBand: drag_ = TDrag::RubberBand; break;
    case TPressAction::Draw:
      // A drawing tool acts at the centre of its cursor's cross, not at the hot spot.
      drag_ = TDrag::Draw;
      pressAt_ = at + QPoint(kToolHotSpotOffset, kToolHotSpotOffset);
      break;
  }
  // Reached only when a drag has begun, since None returned above; EndDrag lifts the confinement
  // again.
  workspace_->ConfineCursor(true);
  return true;
}

bool TWorkspaceEditing::Move(QMouseEvent* mouse) {
  const QPoint at = mouse->position().toPoint();
  mouseAt_ = at;
  // Once set, this stays set until the next press: a resize dragged away and back to its start
  // still counts as a drag.
  if (drag_ != TDrag::None && at != pressAt_) mouseMoved_ = true;
  switch (drag_) {
    // Without a drag the move only updates the guides and is reported as unused.
    case TDrag::None: Guides(at); return false;
    case TDrag::Move: {
      const QPoint d = at - pressAt_;
      std::vector<QRect> boxes;
      // Shifted copies of the bounds are drawn; each move starts again from the unmoved objects
      // and the total distance, so no rounding or drift adds up.
      for (const TOAControl* o : doc_.Selection()) boxes.push_back(o->BoundsRect().translated(d));
      overlay_->ShowRects(boxes);
      DualGuides(Union(boxes));
      return true;
    }
    case TDrag::Resize: {
      QStringList status;
      if (IsLineObject(*resized_)) {
        QPoint start, end;
        ResizedLine(*resized_, handle_, at, start, end);
        overlay_->ShowLine(QLine(start, end), TDragOverlay::TStyle::Resize);
        status = LineResizeStatusTexts(*resized_, doc_.ZoomFactor(), start, end, at);
      } else {
        const QRect box = ResizedBox(resized_->BoundsRect(), handle_, at);
        overlay_->ShowRects({box}, TDragOverlay::TStyle::Resize);
        DualGuides(box);
        status = ResizeStatusTexts(*resized_, doc_.ZoomFactor(), box);
      }
      if (doc_.Shell())
        for (int i = 0; i < status.size(); ++i) doc_.Shell()->SetStatusText(4 + i, status[i]);
      return true;
    }
    // Dragging up or left gives a rectangle with negative size, which normalized turns round for
    // drawing.
    case TDrag::RubberBand: overlay_->ShowRects({QRect(pressAt_, at).normalized()}); return true;
    case TDrag::Draw: {
      // The end takes the same offset that Press gave the start, so both corners lie at the cross
      // of the cursor.
      const QPoint end = at + QPoint(kToolHotSpotOffset, kToolHotSpotOffset);
      const int tool = doc_.CurrentTool();
      if (tool == tlLine || tool == tlHVLine)
        overlay_->ShowLine(QLine(pressAt_, end));
      else
        overlay_->ShowRects({QRect(pressAt_, end).normalized()});
      return true;
    }
  }
  return false;
}

bool TWorkspaceEditing::Release(QMouseEvent* mouse) {
  // Another button released during a drag is used up and the drag goes on; without a drag it is
  // passed on.
  if (mouse->button() != Qt::LeftButton) return drag_ != TDrag::None;
  ReleaseAt(mouse->position().toPoint());
  return true;
}

void TWorkspaceEditing::FinishDrag() {
  if (drag_ != TDrag::None) ReleaseAt(mouseAt_);
}

void TWorkspaceEditing::ReleaseAt(QPoint at) {
  // Copied first because EndDrag resets both members. The press position, the handle and the moved
  // flag are left alone by it and are still read below.
  const TDrag drag = drag_;
  TOAControl* resized = resized_;
  // Done before the edit, and also when no drag was running, so the overlay, the cursor and its
  // confinement are always back to normal.
  EndDrag();
  switch (drag) {
    case TDrag::None: return;
    case TDrag::Move: FinishMove(doc_, at.x() - pressAt_.x(), at.y() - pressAt_.y()); break;
    case TDrag::Resize:
      if (!mouseMoved_ && at == pressAt_) {
        doc_.ShowHandles();  // a press on a handle without a drag changes nothing
      } else if (IsLineObject(*resized)) {
        QPoint start, end;
        ResizedLine(*resized, handle_, at, start, end);
        FinishLineResize(doc_, *resized, start, end);
      } else {
        FinishResize(doc_, *resized, ResizedBox(resized->BoundsRect(), handle_, at));
      }
      break;
    case TDrag::RubberBand: FinishRubberBand(doc_, QRect(pressAt_, at)); break;
    case TDrag::Draw:
      doc_.CreateObject(pressAt_, at + QPoint(kToolHotSpotOffset, kToolHotSpotOffset));
      break;
  }
  if (doc_.SelectionCount() > 0) doc_.ShowHandles();
}

void TWorkspaceEditing::EndDrag() {
  drag_ = TDrag::None;
  resized_ = nullptr;
  overlay_->Clear();
  workspace_->ConfineCursor(false);
  workspace_->setCursor(ToolCursor(doc_.CurrentTool()));
  doc_.ForgetRotation();
  // Goes back from the two guides of a box to the single one at the mouse.
  Guides(mouseAt_);
}

bool TWorkspaceEditing::DoubleClick(QMouseEvent* mouse) {
  if (mouse->button() != Qt::LeftButton) return true;
  // After the page setup opened from a double click, the next press is dropped, so that the
  // click that dismissed it starts no edit.
  ignoreNextPress_ = stikora::DoubleClick(doc_);
  return true;
}

bool TWorkspaceEditing::Key(QKeyEvent* key, bool pressed) {
  const int direction = ArrowDirection(key->key());
  // Arrows and Enter are used up so that they do nothing on a locked document; other keys are
  // passed on.
  if (EditingLocked(doc_)) return direction >= 0 || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (direction >= 0) {
    if (pressed) {
      if (key->modifiers().testFlag(Qt::ControlModifier))
        NudgeSelection(doc_, direction);
      else
        MoveSelection(doc_, direction, true);
    } else if (!key->isAutoRepeat() && doc_.SelectionCount() > 0) {
      doc_.ShowHandles();  // the handles stayed hidden while the key repeated
    }
    return true;
  }
  if (pressed && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
    EditProperties(doc_);
    return true;
  }
  return false;
}

void TWorkspaceEditing::Popup(QPoint at, QPoint global) {
  if (EditingLocked(doc_)) return;
  // A right click on an object that is not selected picks it first.
  doc_.SyncWithObjectList();
  // The first object in the hit list is the one the click picks; with no hit the selection stays
  // as it is.
  const std::vector<int> hits = doc_.Registry().HitTest(at);
  TOAControl* hit = hits.empty() ? nullptr : doc_.Registry().ObjectOfId(hits.front());
  // A click on an object already selected keeps the whole selection, so the menu acts on all of
  // it.
  if (hit && !doc_.IsSelected(hit)) {
    doc_.SelectOnly(hit);
    doc_.ShowHandles();
    doc_.ShowSelectionInfo();
    doc_.RefreshCommandStates();
  }
  // popup returns at once while the menu is still open, so it lives on the heap and deletes itself
  // when closed.
  QMenu* menu = BuildWorkspacePopup(doc_, workspace_);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(global);
}

}  // namespace stikora
