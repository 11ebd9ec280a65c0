#include "objects/ui/OAWorkspace.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "objects/ObjectList.h"

namespace stikora {

TOAWorkspace::TOAWorkspace(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
  setMouseTracking(true);
  move(16, 16);
}

void TOAWorkspace::RenderCanvas(const QRect& area) {
  canvas_.Reset(area, palette().color(QPalette::Base));
  if (paintHook_) paintHook_(canvas_);
  if (objects_)
    for (const auto& object : objects_->Objects()) object->Paint(canvas_);
  canvas_.End();
}

void TOAWorkspace::paintEvent(QPaintEvent* event) {
  // Only the exposed part is rendered: at high zoom the workspace is far larger than any image
  // worth allocating.
  const QRect exposed = event->rect();
  const QSize clip = exposed.size();
  const QRect rendered(canvas_.Origin(), canvas_.Image().size());
  const bool reuse = paintShortcut_ == 1 && lastClip_.isValid() && clip.width() >= lastClip_.width() &&
                     rendered.contains(exposed);
  if (!reuse) RenderCanvas(exposed);
  lastClip_ = clip;
  QPainter p(this);
  p.drawImage(exposed, canvas_.Image(), exposed.translated(-canvas_.Origin()));
}

void TOAWorkspace::mouseMoveEvent(QMouseEvent* event) {
  if (confine_) {
    const QRect screenRect(mapToGlobal(QPoint(0, 0)), size());
    const QPoint global = event->globalPosition().toPoint();
    const QPoint clamped(std::clamp(global.x(), screenRect.left(), screenRect.right()),
                         std::clamp(global.y(), screenRect.top(), screenRect.bottom()));
    if (clamped != global) QCursor::setPos(clamped);
  }
  QWidget::mouseMoveEvent(event);
}

}  // namespace stikora
