#include "printing/PrintCopies.h"

#include "objects/OAEllipse.h"
#include "objects/OAImage.h"
#include "objects/OALabel.h"
#include "objects/OALine.h"
#include "objects/OARectangle.h"
#include "objects/ScreenPpi.h"
#include "objects/Units.h"
#include "printing/PrinterUnits.h"

namespace stikora {
namespace {

// Ordered 16 × 16 dither, the conversion a colour picture gets for printing.
constexpr int kPrintDither = 2;

template <typename Shape>
QImage RenderShape(const TOAFramedShape& source, int dpi) {
  Shape copy(nullptr);
  copy.SetAngle(source.Angle());
  copy.SetColor(source.Color());
  copy.SetFill(source.Fill());
  copy.SetVirWidth(DotsFromMm(source.AbsWidth(), dpi));
  copy.SetVirHeight(DotsFromMm(source.AbsHeight(), dpi));
  copy.SetLineWidth(ScaleByScreenPpi(LineWidthAtZoom(source.MMLineWidth(), 1.0), dpi));
  copy.SetScreenPrn(1);
  return copy.DstBitmap();
}

}  // namespace

QImage TextPrintBitmap(const TOAText& text, const QString& content, int dpi) {
  TOAText copy(nullptr);
  copy.BeginUpdate();
  copy.SetScreenPrn(1);
  copy.SetPrnDPI(dpi);
  copy.SetTextAlign(text.TextAlign());
  copy.SetTextWidthRate(text.TextWidthRate());
  copy.SetTextFont(text.TextFont());
  copy.SetAngle(text.Angle());
  copy.SetInvert(text.Invert());
  copy.SetRoundText(text.RoundText());
  copy.SetTextCharExtra(text.TextCharExtra());
  copy.SetTextLineExtra(text.TextLineExtra());
  copy.SetOutlineTextout(text.OutlineTextout());
  copy.SetFontSizePt(text.FontSizePt());
  // The drag height stays 0: the text prints at its font's natural height.
  copy.SetDragWidth(ScaleByScreenPpi(text.OrgDragWidth(), dpi));
  copy.SetText(content);
  copy.EndUpdate();
  return copy.MonoBitmap();
}

QImage ShapePrintBitmap(const TOAFramedShape& shape, int dpi) {
  if (shape.ObjStyle() == osEllipse) return RenderShape<TOAEllipse>(shape, dpi);
  return RenderShape<TOARectangle>(shape, dpi);
}

QImage LinePrintBitmap(const TOALine& line, int dpi) {
  TOALine copy(nullptr);
  copy.SetPen(line.Pen());
  copy.SetLineWidth(RoundDots(line.MMLineWidth() * (dpi == 300 ? 12 : 8)));
  copy.SetPoints(QPoint(DotsFromMm(line.AbsStartX(), dpi), DotsFromMm(line.AbsStartY(), dpi)),
                 QPoint(DotsFromMm(line.AbsEndX(), dpi), DotsFromMm(line.AbsEndY(), dpi)));
  copy.SetScreenPrn(1);
  return copy.DstBitmap();
}

QImage ImagePrintBitmap(const TOACustomImage& image, int widthPx, int heightPx, int dpi) {
  const bool plainMono = image.ImgFormat() == 1 && image.BW() == 0 && image.Brt() == 0 && image.Ctr() == 0 &&
                         image.Red() == 0 && image.Green() == 0 && image.Blue() == 0;
  TOAImage copy(nullptr);
  copy.SetOrgPicture(image.OrgPicture());
  copy.SetImgFormat(image.ImgFormat());
  copy.SetAngle(image.Angle());
  copy.SetInvert(image.Invert());
  copy.SetHorizontal(image.Horizontal());
  copy.SetVertical(image.Vertical());
  copy.SetBrt(image.Brt());
  copy.SetCtr(image.Ctr());
  copy.SetRed(image.Red());
  copy.SetGreen(image.Green());
  copy.SetBlue(image.Blue());
  copy.SetBW(plainMono || image.BW() != 0 ? image.BW() : kPrintDither);
  copy.SetVirWidth(ScaleByScreenPpi(widthPx, dpi));
  copy.SetVirHeight(ScaleByScreenPpi(heightPx, dpi));
  return copy.DstBitmap();
}

}  // namespace stikora
