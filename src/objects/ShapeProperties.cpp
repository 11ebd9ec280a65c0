#include "objects/ShapeProperties.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "base/DecimalText.h"
#include "objects/ImageLoad.h"
#include "objects/OAEllipse.h"
#include "objects/OAHVLine.h"
#include "objects/OAImage.h"
#include "objects/OALine.h"
#include "objects/OARectangle.h"
#include "objects/Units.h"

namespace stikora {
namespace {

// A picture's own size: its pixels at 96 per inch.
constexpr double kPictureDpi = 96.0;

template <typename Line>
void ApplyEnds(Line& line, double startX, double startY, double endX, double endY, double width, double zoom) {
  line.SetAbsStartX(startX);
  line.SetAbsStartY(startY);
  line.SetAbsEndX(endX);
  line.SetAbsEndY(endY);
  line.SetLineWidth(LineWidthAtZoom(width, zoom));
  line.SetMMLineWidth(width);
}

TFramedValues FrameOf(const TOAFramedShape& shape) { return {shape.MMLineWidth(), shape.Fill() != 0, shape.Color()}; }

void ApplyFrame(TOAFramedShape& shape, const TFramedValues& v, double zoom) {
  shape.SetLineWidth(LineWidthAtZoom(v.LineWidth, zoom));
  shape.SetMMLineWidth(v.LineWidth);
  shape.SetFill(v.Fill ? 1 : 0);
  shape.SetColor(v.Color);
}

}  // namespace

double RoundedAsShown(double value, int digits) { return FixedDecimal(value, digits).toDouble(); }

THVLineValues HVLineValuesOf(const TOAHVLine& line) {
  THVLineValues v;
  if (line.Vertical()) {
    v.StartX = line.AbsStartX();
    v.StartY = std::min(line.AbsStartY(), line.AbsEndY());
    v.Length = std::abs(line.AbsStartY() - line.AbsEndY());
  } else {
    v.StartX = std::min(line.AbsStartX(), line.AbsEndX());
    v.StartY = line.AbsStartY();
    v.Length = std::abs(line.AbsStartX() - line.AbsEndX());
  }
  v.LineWidth = line.MMLineWidth();
  return v;
}

void ApplyHVLineValues(TOAHVLine& line, const THVLineValues& v, double zoom) {
  const bool vertical = line.Vertical();
  ApplyEnds(line, v.StartX, v.StartY, vertical ? v.StartX : v.StartX + v.Length,
            vertical ? v.StartY + v.Length : v.StartY, v.LineWidth, zoom);
}

TLineValues LineValuesOf(const TOALine& line) {
  return {line.AbsStartX(), line.AbsStartY(), line.AbsEndX(), line.AbsEndY(), line.MMLineWidth()};
}

void ApplyLineValues(TOALine& line, const TLineValues& v, double zoom) {
  ApplyEnds(line, v.StartX, v.StartY, v.EndX, v.EndY, v.LineWidth, zoom);
}

TRectangleValues RectangleValuesOf(const TOARectangle& r) {
  return {r.AbsLeft(), r.AbsTop(), r.AbsWidth(), r.AbsHeight(), FrameOf(r)};
}

void ApplyRectangleValues(TOARectangle& r, const TRectangleValues& v, double zoom) {
  r.SetAbsLeft(v.Left);
  r.SetAbsTop(v.Top);
  r.SetAbsWidth(v.Width);
  r.SetAbsHeight(v.Height);
  ApplyFrame(r, v.Frame, zoom);
}

TEllipseValues EllipseValuesOf(const TOAEllipse& e) {
  TEllipseValues v;
  v.RadiusX = RoundedAsShown(e.AbsWidth() / 2, 1);
  v.RadiusY = RoundedAsShown(e.AbsHeight() / 2, 1);
  v.CenterX = e.AbsLeft() + v.RadiusX;
  v.CenterY = e.AbsTop() + v.RadiusY;
  v.Frame = FrameOf(e);
  return v;
}

void ApplyEllipseValues(TOAEllipse& e, const TEllipseValues& v, double zoom) {
  e.SetAbsLeft(v.CenterX - v.RadiusX);
  e.SetAbsTop(v.CenterY - v.RadiusY);
  e.SetAbsWidth(2 * v.RadiusX);
  e.SetAbsHeight(2 * v.RadiusY);
  ApplyFrame(e, v.Frame, zoom);
}

QString SizePercentText(double length, double ownLength) {
  if (ownLength <= 0) return QStringLiteral("100");
  const double r = RoundedAsShown(length / ownLength, 3);
  if (r >= 0.997 && r <= 1) return QStringLiteral("100");
  return QString::number(r * 100, 'g', 15);
}

TImageValues ImageValuesOf(const TOAImage& image) {
  TImageValues v;
  v.Invert = image.Invert();
  v.Horizontal = image.Horizontal();
  v.Vertical = image.Vertical();
  v.OriginalSize = image.OriginalSize() == 1;
  v.HeightWidthRatio = image.HeightWidthRatio() == 1;
  v.Brt = image.Brt();
  v.Ctr = image.Ctr();
  v.Red = image.Red();
  v.Green = image.Green();
  v.Blue = image.Blue();
  v.BW = image.BW();
  v.ZoomStyle = image.ZoomStyle();
  v.Width = image.AbsWidth();
  v.Height = image.AbsHeight();
  v.OwnWidth = RoundedAsShown(image.OrgWidth() * 25.4 / kPictureDpi, 3);
  v.OwnHeight = RoundedAsShown(image.OrgHeight() * 25.4 / kPictureDpi, 3);
  v.OrgPicture = image.OrgPicture();
  return v;
}

void ApplyImageValues(TOAImage& image, const TImageValues& v, double zoom) {
  image.SetTransparent(false);
  if (v.PictureChanged) image.SetOrgPicture(v.OrgPicture);
  image.SetOriginalSize(v.OriginalSize ? 1 : 0);
  image.SetHeightWidthRatio(v.HeightWidthRatio ? 1 : 0);
  if (v.HeightWidthRatio) {
    // The wanted size in screen pixels at the document's zoom.
    image.SetDragWidth(MmTenthsToPixels(v.Width * 10 * zoom));
    image.SetDragHeight(MmTenthsToPixels(v.Height * 10 * zoom));
  } else {
    image.SetAbsWidth(v.Width);
    image.SetAbsHeight(v.Height);
  }
  image.SetBrt(v.Brt);
  image.SetCtr(v.Ctr);
  image.SetRed(v.Red);
  image.SetGreen(v.Green);
  image.SetBlue(v.Blue);
  image.SetBW(v.BW);
  image.SetInvert(v.Invert);
  image.SetHorizontal(v.Horizontal);
  image.SetVertical(v.Vertical);
  image.SetZoomStyle(v.ZoomStyle);
  if (v.PictureChanged) KeepPictureBytes(image);
}

}  // namespace stikora
