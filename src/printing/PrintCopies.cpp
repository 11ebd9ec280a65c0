/*
 * Draws a label object for the printer by building a fresh object, copying the source's settings
 * into it with sizes scaled to the dpi, and taking the bitmap it renders. Text and images go in
 * two steps: Of() gathers the inputs into a comparable struct, and the bitmap function draws from
 * that struct alone. Shapes and lines are read straight from the source object, which stays
 * unchanged.
 */
#include "printing/PrintCopies.h"

#include "objects/OAEllipse.h"
#include "objects/OAImage.h"
#include "objects/OALine.h"
#include "objects/OARectangle.h"
#include "objects/OAText.h"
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
  // The sides come straight from millimetres, but the line width is first taken at 100 % zoom and
  // then scaled to dpi.
  copy.SetLineWidth(ScaleByScreenPpi(LineWidthAtZoom(source.MMLineWidth(), 1.0), dpi));
  copy.SetScreenPrn(1);
  return copy.DstBitmap();
}

}  // namespace

TTextPrintInputs TTextPrintInputs::Of(const TOAText& text, const QString& content, int dpi) {
  // The values are matched to the struct's fields by position. Many are plain ints, so two in the
  // wrong order would still compile.
  return {text.TextAlign(),     text.TextWidthRate(),  text.TextFont(),      text.Angle(),
          text.Invert(),        text.RoundText(),      text.TextCharExtra(), text.TextLineExtra(),
          text.OutlineTextout(), text.FontSizePt(),    text.OrgDragWidth(),  content,
          dpi};
}

QImage TextPrintBitmap(const TTextPrintInputs& in) {
  // The copy starts with an update open; settings belong before EndUpdate(), and the bitmap is
  // taken after it.
  const std::unique_ptr<TOAText> copy = TOAText::NewInUpdate(nullptr);
  copy->SetScreenPrn(1);
  copy->SetPrnDPI(in.Dpi);
  copy->SetTextAlign(in.TextAlign);
  copy->SetTextWidthRate(in.TextWidthRate);
  copy->SetTextFont(in.TextFont);
  copy->SetAngle(in.Angle);
  copy->SetInvert(in.Invert);
  copy->SetRoundText(in.RoundText);
  copy->SetTextCharExtra(in.TextCharExtra);
  copy->SetTextLineExtra(in.TextLineExtra);
  copy->SetOutlineTextout(in.OutlineTextout);
  copy->SetFontSizePt(in.FontSizePt);
  // The drag height stays 0: the text prints at its font's natural height.
  copy->SetDragWidth(ScaleByScreenPpi(in.OrgDragWidth, in.Dpi));
  copy->SetText(in.Content);
  copy->EndUpdate();
  return copy->MonoBitmap();
}

QImage ShapePrintBitmap(const TOAFramedShape& shape, int dpi) {
  // Every style other than osEllipse is drawn as a rectangle.
  if (shape.ObjStyle() == osEllipse) return RenderShape<TOAEllipse>(shape, dpi);
  return RenderShape<TOARectangle>(shape, dpi);
}

QImage LinePrintBitmap(const TOALine& line, int dpi) {
  TOALine copy(nullptr);
  copy.SetPen(line.Pen());
  // 12 dots per millimetre at 300 dpi and 8 at any other value: a 0.5 mm line is 6 dots wide at
  // 300 dpi and 4 at 203.
  copy.SetLineWidth(RoundDots(line.MMLineWidth() * (dpi == 300 ? 12 : 8)));
  copy.SetPoints(QPoint(DotsFromMm(line.AbsStartX(), dpi), DotsFromMm(line.AbsStartY(), dpi)),
                 QPoint(DotsFromMm(line.AbsEndX(), dpi), DotsFromMm(line.AbsEndY(), dpi)));
  copy.SetScreenPrn(1);
  return copy.DstBitmap();
}

TImagePrintInputs TImagePrintInputs::Of(const TOACustomImage& image, int widthPx, int heightPx, int dpi) {
  return {image.OrgPicture(), image.ImgFormat(), image.Angle(), image.Invert(), image.Horizontal(),
          image.Vertical(),   image.Brt(),       image.Ctr(),   image.Red(),    image.Green(),
          image.Blue(),       image.BW(),        widthPx,       heightPx,       dpi};
}

bool TImagePrintInputs::operator==(const TImagePrintInputs& o) const {
  // Copies sharing one QImage's data have the same key, while the same picture loaded twice does
  // not and counts as different. A field added to the struct must be added here by hand.
  return OrgPicture.cacheKey() == o.OrgPicture.cacheKey() && ImgFormat == o.ImgFormat && Angle == o.Angle &&
         Invert == o.Invert && Horizontal == o.Horizontal && Vertical == o.Vertical && Brt == o.Brt && Ctr == o.Ctr &&
         Red == o.Red && Green == o.Green && Blue == o.Blue && BW == o.BW && WidthPx == o.WidthPx &&
         HeightPx == o.HeightPx && Dpi == o.Dpi;
}

QImage ImagePrintBitmap(const TImagePrintInputs& in) {
  // Rotation, inversion and mirroring do not count as adjustments here.
  const bool plainMono = in.ImgFormat == 1 && in.BW == 0 && in.Brt == 0 && in.Ctr == 0 && in.Red == 0 &&
                         in.Green == 0 && in.Blue == 0;
  TOAImage copy(nullptr);
  copy.SetOrgPicture(in.OrgPicture);
  copy.SetImgFormat(in.ImgFormat);
  copy.SetAngle(in.Angle);
  copy.SetInvert(in.Invert);
  copy.SetHorizontal(in.Horizontal);
  copy.SetVertical(in.Vertical);
  copy.SetBrt(in.Brt);
  copy.SetCtr(in.Ctr);
  copy.SetRed(in.Red);
  copy.SetGreen(in.Green);
  copy.SetBlue(in.Blue);
  // A BW already set is kept. With BW 0, a format 1 picture stays at 0 if Brt and the other
  // adjustments are 0, but gets the dither once Brt is 10.
  copy.SetBW(plainMono || in.BW != 0 ? in.BW : kPrintDither);
  copy.SetVirWidth(ScaleByScreenPpi(in.WidthPx, in.Dpi));
  copy.SetVirHeight(ScaleByScreenPpi(in.HeightPx, in.Dpi));
  return copy.DstBitmap();
}

}  // namespace stikora
