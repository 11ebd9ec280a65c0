#include "objects/WorkspaceCanvas.h"

namespace stikora {

void TWorkspaceCanvas::Reset(const QRect& area, QColor fill) {
  End();
  origin_ = area.topLeft();
  const QSize size = area.size();
  if (image_.size() != size || image_.format() != QImage::Format_RGB32) image_ = QImage(size, QImage::Format_RGB32);
  image_.fill(fill);
}

QPainter& TWorkspaceCanvas::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    painter_->translate(-origin_);
  }
  return *painter_;
}

void TWorkspaceCanvas::End() { painter_.reset(); }

}  // namespace stikora
