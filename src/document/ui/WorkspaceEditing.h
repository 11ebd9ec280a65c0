#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;

namespace stikora {

class TDragOverlay;
class TLabelDocument;
class TOAControl;
class TOARuler;
class TOAWorkspace;

// The mouse and the keyboard on a document's workspace: picking and dragging objects, the
// rubber band, resizing with the handles, drawing with a tool, the arrow keys, Enter, the
// double click and the popup menu, with the rulers' guides following along.
class TWorkspaceEditing : public QObject {
  Q_OBJECT

 public:
  TWorkspaceEditing(TLabelDocument& document, TOAWorkspace* workspace, TOARuler* rulerHor, TOARuler* rulerVer);

  // Takes the workspace's mouse, key and popup events; true when the event was used.
  bool HandleEvent(QEvent* event);

  enum class TDrag { None, Move, Resize, RubberBand, Draw };
  TDrag Drag() const { return drag_; }
  // Ends a drag still in progress as if the left button were released at the last mouse
  // position; nothing without one.
  void FinishDrag();
  TDragOverlay* Overlay() const { return overlay_; }

 private:
  bool Press(QMouseEvent* mouse);
  bool Move(QMouseEvent* mouse);
  bool Release(QMouseEvent* mouse);
  void ReleaseAt(QPoint at);
  bool DoubleClick(QMouseEvent* mouse);
  bool Key(QKeyEvent* key, bool pressed);
  void Popup(QPoint at, QPoint global);
  // The guides of the rulers: at the mouse, or at the dragged box's edges.
  void Guides(QPoint mouse);
  void DualGuides(const QRect& box);
  QPoint ToRuler(QPoint workspace) const;
  void EndDrag();

  TLabelDocument& doc_;
  TOAWorkspace* workspace_;
  TOARuler* rulerHor_;
  TOARuler* rulerVer_;
  TDragOverlay* overlay_;
  TDrag drag_ = TDrag::None;
  QPoint pressAt_;
  QPoint mouseAt_;
  int handle_ = 0;
  TOAControl* resized_ = nullptr;
  bool mouseMoved_ = false;       // since the press that started the drag
  bool ignoreNextPress_ = false;  // a double click opened the page setup
};

}  // namespace stikora
