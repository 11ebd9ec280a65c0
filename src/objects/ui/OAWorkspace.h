#pragma once

#include <QWidget>
#include <functional>

#include "objects/WorkspaceCanvas.h"

namespace stikora {

class TObjectList;

// The panel that carries a label's objects. It paints into its canvas: background, then the
// document's paint hook (the label area), then every object in order with its raster operation.
class TOAWorkspace : public QWidget {
  Q_OBJECT

 public:
  using PaintHook = std::function<void(TWorkspaceCanvas&)>;

  explicit TOAWorkspace(QWidget* parent = nullptr);

  void SetObjects(TObjectList* objects) { objects_ = objects; }
  void SetPaintHook(PaintHook hook) { paintHook_ = std::move(hook); }

  TWorkspaceCanvas& Canvas() { return canvas_; }
  int OverlapMode() const { return canvas_.OverlapMode(); }
  void SetOverlapMode(int mode) { canvas_.SetOverlapMode(mode); }

  int GridVisible() const { return gridVisible_; }
  int GridStepX() const { return gridStepX_; }
  int GridStepY() const { return gridStepY_; }
  double WorkspaceZoom() const { return workspaceZoom_; }
  // When 1, a repaint at least as wide as the last full one reuses the last rendered canvas.
  int PaintShortcut() const { return paintShortcut_; }
  void SetPaintShortcut(int v) { paintShortcut_ = v; }
  QSize LastClip() const { return lastClip_; }

  // Keeps the mouse cursor inside the workspace while the user drags.
  void ConfineCursor(bool on) { confine_ = on; }
  bool CursorConfined() const { return confine_; }

  // Renders background, hook and objects into the canvas (what paintEvent shows), for the
  // whole workspace or only a part of it.
  void RenderCanvas() { RenderCanvas(rect()); }
  void RenderCanvas(const QRect& area);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  TObjectList* objects_ = nullptr;
  PaintHook paintHook_;
  TWorkspaceCanvas canvas_;
  int gridVisible_ = 0;
  int gridStepX_ = 8;
  int gridStepY_ = 8;
  QImage gridBitmap_;
  double workspaceZoom_ = 1.0;
  int paintShortcut_ = 0;
  QSize lastClip_;
  bool confine_ = false;
};

}  // namespace stikora
