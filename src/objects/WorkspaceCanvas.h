#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <memory>

namespace stikora {

// The workspace's drawing surface and the state objects share while painting on it: the
// overlap mode and the saved pixels under the selection handles. Core code, no widgets, so the
// document and the tests can paint exactly what the screen shows.
class TWorkspaceCanvas {
 public:
  TWorkspaceCanvas() = default;

  // (Re)creates the canvas at this size, filled with the colour; ends any painting in progress.
  void Reset(QSize size, QColor fill) { Reset(QRect(QPoint(0, 0), size), fill); }
  // The same for a part of the workspace: the image covers `area` and the painter works in
  // workspace coordinates, so a large workspace never needs an image of its full size.
  void Reset(const QRect& area, QColor fill);
  // Workspace position of the image's top-left pixel.
  QPoint Origin() const { return origin_; }
  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }

  // The painter all objects draw with; started on first use, ended by End() or Reset().
  QPainter& Painter();
  void End();

  // 0 transparent, 1 XOR; any other value paints everything with AND.
  int OverlapMode() const { return overlapMode_; }
  void SetOverlapMode(int mode) { overlapMode_ = mode; }

  // 1 while HandleBackgrounds holds the pixels under the drawn selection handles.
  int BackgroundsSaved() const { return backgroundsSaved_; }
  void SetBackgroundsSaved(int v) { backgroundsSaved_ = v; }
  QByteArray& HandleBackgrounds() { return handleBackgrounds_; }
  const QByteArray& HandleBackgrounds() const { return handleBackgrounds_; }

 private:
  QImage image_;
  QPoint origin_;
  std::unique_ptr<QPainter> painter_;
  int overlapMode_ = 1;
  int backgroundsSaved_ = 0;
  QByteArray handleBackgrounds_;
};

}  // namespace stikora
