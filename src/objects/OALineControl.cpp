#include "objects/OALineControl.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "objects/Dither.h"
#include "objects/OAShapeControl.h"
#include "objects/Units.h"

namespace stikora {
namespace {

int MmToPixels(double mm, double zoom) { return MmTenthsToPixels(mm * 10.0 * zoom); }

}  // namespace

TOALineControl::TOALineControl(TObjectHost* owner, const QString& baseName) : TOAControl(owner, osLine, baseName) {}

void TOALineControl::SetCoordinateMm(double& mm, int& px, double value) {
  mm = value;
  px = MmToPixels(value, Zoom());
  EndPointsChanged();
}

void TOALineControl::SetCoordinatePx(double& mm, int& px, int value) {
  px = value;
  mm = PixelsToMm(Zoom(), value);
  EndPointsChanged();
}

void TOALineControl::SetAbsStartX(double mm) { SetCoordinateMm(absStartX_, startX_, mm); }
void TOALineControl::SetAbsStartY(double mm) { SetCoordinateMm(absStartY_, startY_, mm); }
void TOALineControl::SetAbsEndX(double mm) { SetCoordinateMm(absEndX_, endX_, mm); }
void TOALineControl::SetAbsEndY(double mm) { SetCoordinateMm(absEndY_, endY_, mm); }
void TOALineControl::SetStartX(int px) { SetCoordinatePx(absStartX_, startX_, px); }
void TOALineControl::SetStartY(int px) { SetCoordinatePx(absStartY_, startY_, px); }
void TOALineControl::SetEndX(int px) { SetCoordinatePx(absEndX_, endX_, px); }
void TOALineControl::SetEndY(int px) { SetCoordinatePx(absEndY_, endY_, px); }

void TOALineControl::SetPoints(QPoint start, QPoint end) {
  suspended_ = true;
  SetStartX(start.x());
  SetStartY(start.y());
  SetEndX(end.x());
  SetEndY(end.y());
  suspended_ = false;
  EndPointsChanged();
}

void TOALineControl::SetAbsPoints(double startX, double startY, double endX, double endY) {
  suspended_ = true;
  SetAbsStartX(startX);
  SetAbsStartY(startY);
  SetAbsEndX(endX);
  SetAbsEndY(endY);
  suspended_ = false;
  EndPointsChanged();
}

void TOALineControl::SetLineWidth(int px) {
  lineWidth_ = px;
  Refresh();
}

void TOALineControl::SetStyle(int style) {
  style_ = style;
  Refresh();
}

void TOALineControl::SetScreenPrn(int v) {
  if (v == screenPrn_) return;
  screenPrn_ = v;
  Refresh();
}

void TOALineControl::ChangeStyle() {
  if (style_ == lsLeftTopToRightBottom)
    SetStyle(lsLeftBottomToRightTop);
  else if (style_ == lsLeftBottomToRightTop)
    SetStyle(lsLeftTopToRightBottom);
}

bool TOALineControl::HitTest(QPoint p) const { return area_.Hits(p.x() - Left(), p.y() - Top()); }

void TOALineControl::SetZoom(double zoom) {
  if (zoom == Zoom()) return;
  StoreZoom(zoom);
  startX_ = MmToPixels(absStartX_, zoom);
  startY_ = MmToPixels(absStartY_, zoom);
  endX_ = MmToPixels(absEndX_, zoom);
  endY_ = MmToPixels(absEndY_, zoom);
  lineWidth_ = LineWidthAtZoom(mmLineWidth_, zoom);
  Refresh();
}

void TOALineControl::ApplyAngle() {
  const double mx = (startX_ + endX_) / 2.0;
  const double my = (startY_ + endY_) / 2.0;
  const double dx = std::abs(endX_ - startX_);
  const double dy = std::abs(endY_ - startY_);
  const double half = std::sqrt(dx * dx + dy * dy) / 2.0;
  if (dx == 0) {
    // A vertical line lies down; the small nudge keeps .5 ends from rounding to even.
    startX_ = RoundToInt(mx - half + 0.1);
    endX_ = RoundToInt(mx + half + 0.1);
    startY_ = endY_ = RoundToInt(my);
  } else {
    const double theta = std::atan(dy / dx);
    const double e = half * std::cos(theta);
    const double f = half * std::sin(theta);
    auto turn = [&](int& x, int& y) {
      if (x < mx && y <= my) {
        x = RoundToInt(mx + f - 0.1), y = RoundToInt(my - e - 0.1);
      } else if (x > mx && y < my) {
        x = RoundToInt(mx - f - 0.1), y = RoundToInt(my - e - 0.1);
      } else if (x < mx && y > my) {
        x = RoundToInt(mx + f - 0.1), y = RoundToInt(my + e - 0.1);
      } else if (x > mx && y >= my) {
        x = RoundToInt(mx - f - 0.1), y = RoundToInt(my + e - 0.1);
      }
    };
    turn(startX_, startY_);
    turn(endX_, endY_);
  }
  absStartX_ = PixelsToMm(Zoom(), startX_);
  absStartY_ = PixelsToMm(Zoom(), startY_);
  absEndX_ = PixelsToMm(Zoom(), endX_);
  absEndY_ = PixelsToMm(Zoom(), endY_);
  AfterTurn();
  EndPointsChanged();
}

double TOALineControl::PlacementAngle() const {
  const int dx = std::abs(endX_ - startX_);
  const int dy = std::abs(endY_ - startY_);
  return dx == 0 ? std::numbers::pi / 2 : std::atan(static_cast<double>(dy) / dx);
}

void TOALineControl::EndPointsChanged() {
  if (suspended_) return;
  pointFlag_ = 1;
  ClassifyStyle();
  Refresh();
}

void TOALineControl::Refresh() {
  if (suspended_) return;
  Place();
  Render();
}

void TOALineControl::Place() {
  const int dx = std::abs(endX_ - startX_);
  const int dy = std::abs(endY_ - startY_);
  const int h = lineWidth_ / 2;
  const double theta = PlacementAngle();
  const int rc = RoundToInt(std::cos(theta) * h);
  const int rs = RoundToInt(std::sin(theta) * h);
  const int left = std::min(startX_, endX_) + rc - h;
  const int top = std::min(startY_, endY_) + rs - h;
  switch (Shape()) {
    case TShape::Vertical: SetBounds(left, top, std::max(lineWidth_, 1), std::max(dy, 1)); break;
    case TShape::Horizontal: SetBounds(left, top, std::max(dx, 1), std::max(lineWidth_, 1)); break;
    case TShape::Sloped:
      SetBounds(left, top, std::max(dx + 2 * h - 2 * rc, 1), std::max(dy + 2 * h - 2 * rs, 1));
      break;
  }
}

void TOALineControl::Render() {
  const int w = Width();
  const int h = Height();
  const int pen = lineWidth_ - lineWidth_ % 2;  // even pen width; 0 draws one pixel
  const int half = lineWidth_ / 2;
  const QColor ink = Pen().color();
  constexpr int m = PsRec::kMargin;
  QImage img(w, h, QImage::Format_RGB888);
  img.fill(Qt::white);
  area_ = PsRec{};
  const TShape shape = Shape();
  if (shape != TShape::Sloped) {
    QPainter p(&img);
    if (shape == TShape::Vertical)
      p.fillRect(0, 0, std::max(pen, 1), h, ink);
    else
      p.fillRect(0, 0, w, std::max(pen, 1), ink);
    area_.Reset(h + 12);
    for (int y = -m; y < h + m; ++y) area_.SetRow(y, PsRow::Span(-m, w + m));
  } else {
    const bool rising = style_ == lsLeftBottomToRightTop;
    const int inset = pen / 2;
    const QPoint from(inset, rising ? h - 1 - inset : inset);
    const QPoint to(w - 1 - inset, rising ? inset : h - 1 - inset);
    const bool drawsNothing = startX_ == endX_ && !rising;
    if (!drawsNothing) {
      QPainter p(&img);
      p.setPen(QPen(ink, pen, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(from, to);
    }
    // The same line with a much wider pen, drawn with a margin all round, gives the rows
    // where a click counts.
    QImage aux(w + 2 * m, h + 2 * m, QImage::Format_RGB888);
    aux.fill(Qt::white);
    if (!drawsNothing) {
      QPainter p(&aux);
      p.setPen(QPen(Qt::black, 2 * (half + 6), Qt::SolidLine, Qt::RoundCap));
      p.drawLine(from + QPoint(m, m), to + QPoint(m, m));
    }
    area_.Reset(h + 3 * m);
    for (int y = -m; y < h + m; ++y) area_.SetRow(y, RowExtent(aux, y + m, -m));
  }
  SetDstBitmap(screenPrn_ == 1 ? dither::ShapeForPrinting(img, ink) : img);
}

}  // namespace stikora
