#include "objects/OAControl.h"

#include <QPainter>

#include "objects/ObjectHost.h"
#include "objects/SelectionHandles.h"
#include "objects/Units.h"
#include "objects/WorkspaceCanvas.h"

namespace stikora {

TOAControl::TOAControl(TObjectHost* owner, int objStyle, const QString& baseName)
    : owner_(owner), baseName_(baseName), objStyle_(objStyle) {
  dstBitmap_ = QImage(0, 0, QImage::Format_RGB888);
  orgBitmap_ = QImage(0, 0, QImage::Format_RGB888);
  name_ = UniqueObjectName(owner, baseName);
}

TOAControl::~TOAControl() = default;

void TOAControl::SetBounds(int left, int top, int width, int height) {
  const QRect next(left, top, width, height);
  if (next == rect_) return;
  const QRect old = rect_;
  rect_ = next;
  if (owner_) {
    owner_->InvalidateRect(old);
    owner_->InvalidateRect(rect_);
  }
}

void TOAControl::SetPen(const QPen& pen) {
  pen_ = pen;
  Invalidate();
}

void TOAControl::SetBrush(const QBrush& brush) {
  brush_ = brush;
  Invalidate();
}

void TOAControl::TakeBoundValue(const QString&, const QString&) {}

void TOAControl::SetAngle(int angle) {
  if (angle == angle_) return;
  angle_ = angle;
  ApplyAngle();
}

void TOAControl::SetZoom(double zoom) {
  if (zoom == zoom_) return;
  auto scale = [&](int v) { return static_cast<int>(RoundHalfEven(zoom * v / zoom_)); };
  SetBounds(scale(Left()), scale(Top()), scale(Width()), scale(Height()));
  zoom_ = zoom;
}

void TOAControl::SetDstBitmap(const QImage& image) {
  dstBitmap_ = image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
  Invalidate();
}

void TOAControl::SetPaintFlag(int v) {
  paintFlag_ = v;
  if (v == 1) Invalidate();
}

void TOAControl::SetVirReadPr(int code) {
  if (code < 0) return;  // a negative code would otherwise write a negative digit into byte 0
  const int index = code / 10;
  if (index < 0 || index >= kFlagCount) return;
  objFlags_[static_cast<size_t>(index)] = static_cast<std::uint8_t>(code % 10);
}

void TOAControl::Invalidate() const {
  if (owner_) owner_->InvalidateRect(rect_);
}

void TOAControl::Paint(TWorkspaceCanvas& canvas) {
  QPainter& p = canvas.Painter();
  p.save();
  const int mode = canvas.OverlapMode();
  if (mode != 0 && mode != 1) objBitMode_ = 1;
  if ((mode == 0 || mode == 1) && objStyle_ == osInvertArea) {
    // Everything under an inverse area shows inverted: black brush, NOT-XOR mix.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.fillRect(rect_, Qt::black);
  } else if (!dstBitmap_.isNull() && !rect_.isEmpty()) {
    QPainter::CompositionMode op = QPainter::RasterOp_SourceAndDestination;
    if ((mode == 0 || mode == 1) && objStyle_ == osBarCode)
      op = QPainter::CompositionMode_Source;  // barcodes are always opaque
    else if (mode == 1)
      // XOR of an inverted copy: white leaves the label as it is, black ink inverts what is
      // under it (ink over ink turns white). A plain XOR would turn every white pixel black.
      op = QPainter::RasterOp_NotSourceXorDestination;
    p.setCompositionMode(op);
    p.drawImage(rect_, dstBitmap_);
  }
  p.restore();
  if (backgroundPaint_ == 1) PaintSelectionHandles(canvas, sizeHandlePos_, selctObjNum_, sizeHandleSize_);
}

QString UniqueObjectName(const TObjectHost* owner, const QString& base) {
  int n = 1;
  while (owner && owner->FindComponent(base + QString::number(n))) ++n;
  return base + QString::number(n);
}

}  // namespace stikora
