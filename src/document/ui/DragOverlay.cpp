/*
 * Holds either a set of rectangles or one line and paints it as an outline over the parent
 * workspace. Each Show call replaces the shapes of the one before, stretches the widget over the
 * parent and asks for a repaint of the area that old and new shapes cover together. Clear empties
 * both lists and hides the widget.
 */
#include "document/ui/DragOverlay.h"

#include <QPaintEvent>
#include <QPainter>

namespace stikora {

TDragOverlay::TDragOverlay(QWidget* workspace) : QWidget(workspace) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  hide();
}

QRect TDragOverlay::Covered() const {
  QRect r;
  for (const QRect& rect : rects_) r = r.united(rect);
  for (const QLine& line : lines_) r = r.united(QRect(line.p1(), line.p2()).normalized());
  return r.adjusted(-2, -2, 2, 2);
}

void TDragOverlay::ShowRects(const std::vector<QRect>& rects, TStyle style) {
  // Taken before the lists change: the old outline's area needs repainting too, or its traces
  // would stay.
  const QRect before = Covered();
  rects_ = rects;
  lines_.clear();
  style_ = style;
  setGeometry(QRect(QPoint(0, 0), parentWidget()->size()));
  show();
  update(before.united(Covered()));
}

void TDragOverlay::ShowLine(QLine line, TStyle style) {
  const QRect before = Covered();
  rects_.clear();
  lines_ = {line};
  style_ = style;
  setGeometry(QRect(QPoint(0, 0), parentWidget()->size()));
  show();
  update(before.united(Covered()));
}

void TDragOverlay::Clear() {
  const QRect before = Covered();
  rects_.clear();
  lines_.clear();
  update(before);
  hide();
}

void TDragOverlay::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setClipRect(event->rect());
  // A dotted outline in two colours stays visible on black and on white alike.
  const QColor dark = style_ == TStyle::Resize ? QColor(0, 160, 0) : QColor(Qt::black);
  // White goes first and the dots on top; the other way round the solid line would hide them.
  for (const QColor& colour : {QColor(Qt::white), dark}) {
    QPen pen(colour, 1, colour == Qt::white ? Qt::SolidLine : Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel past the width and height, so a 10 by 10 rectangle is passed
    // as 9 by 9.
    for (const QRect& r : rects_) p.drawRect(r.adjusted(0, 0, -1, -1));
    for (const QLine& l : lines_) p.drawLine(l);
  }
}

}  // namespace stikora
