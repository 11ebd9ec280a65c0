#pragma once

#include <QLine>
#include <QRect>
#include <QWidget>
#include <vector>

namespace stikora {

// What follows the mouse during a drag, drawn over the workspace without touching its
// rendering: the outlines of dragged objects, the rubber band, the box of a resized object, the
// line of a line tool. A widget the size of the workspace that lets every mouse event through.
class TDragOverlay : public QWidget {
 public:
  enum class TStyle { Dotted, Resize };

  explicit TDragOverlay(QWidget* workspace);

  void ShowRects(const std::vector<QRect>& rects, TStyle style = TStyle::Dotted);
  void ShowLine(QLine line, TStyle style = TStyle::Dotted);
  void Clear();
  const std::vector<QRect>& Rects() const { return rects_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect Covered() const;

  std::vector<QRect> rects_;
  std::vector<QLine> lines_;
  TStyle style_ = TStyle::Dotted;
};

}  // namespace stikora
