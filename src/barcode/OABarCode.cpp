// The barcode object's properties: initial values and the setter rules (which rebuild the
// picture, which only store).
#include "barcode/OABarCode.h"

#include <cmath>

#include "barcode/BarCodeText.h"
#include "barcode/BoundBarcodeData.h"
#include "objects/Units.h"

namespace stikora {
namespace {

int Round(double v) { return static_cast<int>(RoundHalfEven(v)); }

// PDF417ASpectType presets 1-12: (width scale, height scale).
constexpr int kAspectPresets[12][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {1, 2},
                                       {3, 2}, {1, 3}, {2, 3}, {4, 3}, {1, 4}, {3, 4}};

}  // namespace

TOABarCode::TOABarCode(TObjectHost* owner) : TOABarCode(owner, TNoPicture{}) { RebuildPicture(); }

TOABarCode::TOABarCode(TObjectHost* owner, TNoPicture) : TOABoxControl(owner, osBarCode, QStringLiteral("BarCode")) {
  SetObjBitMode(1);
  SetBounds(Left(), Top(), 40, 40);
  UpdateEffectiveWidths();
}

TOABarCode::~TOABarCode() = default;

void TOABarCode::AssignProperties(const TOABarCode& o) {
  const int refresh = isRefresh_;
  isRefresh_ = 0;
  SetZoom(o.Zoom());
  SetAngle(o.Angle());
  SetVarName(o.VarName());
  SetVarType(o.VarType());
  SetAbsLeft(o.AbsLeft());
  SetAbsTop(o.AbsTop());
  barCodeType_ = o.barCodeType_;
  text_ = o.text_;
  data_ = o.data_;
  barNarrow_ = o.barNarrow_;
  barWide_ = o.barWide_;
  barHeight_ = o.barHeight_;
  orgBarHeight_ = o.orgBarHeight_;
  barWidth_ = o.barWidth_;
  parity_ = o.parity_;
  startSign_ = o.startSign_;
  endSign_ = o.endSign_;
  showText_ = o.showText_;
  showSum_ = o.showSum_;
  labelPos_ = o.labelPos_;
  labelAlign_ = o.labelAlign_;
  labelDistance_ = o.labelDistance_;
  textFont_ = o.textFont_;
  usePrnFont_ = o.usePrnFont_;
  prnFontIdx_ = o.prnFontIdx_;
  labelWithPrn_ = o.labelWithPrn_;
  prnDpi_ = o.prnDpi_;
  sysPrn_ = o.sysPrn_;
  colorBar_ = o.colorBar_;
  color_ = o.color_;
  bmpZoomFlag_ = o.bmpZoomFlag_;
  fullAscii39Data_ = o.fullAscii39Data_;
  showTextHeight_ = o.showTextHeight_;
  dataCheck_ = o.dataCheck_;
  howmany_ = o.howmany_;
  fenGeFu_ = o.fenGeFu_;
  pdfBaseWidth_ = o.pdfBaseWidth_;
  pdfBaseHeight_ = o.pdfBaseHeight_;
  pdf417Cels_ = o.pdf417Cels_;
  pdf417Rols_ = o.pdf417Rols_;
  pdf417EccLevel_ = o.pdf417EccLevel_;
  pdf417Trunct_ = o.pdf417Trunct_;
  pdf417RowCol_ = o.pdf417RowCol_;
  pdf417AspectType_ = o.pdf417AspectType_;
  pdf417WidthScale_ = o.pdf417WidthScale_;
  pdf417HeightScale_ = o.pdf417HeightScale_;
  pdf417Prn_ = o.pdf417Prn_;
  qrCodeElement_ = o.qrCodeElement_;
  qrModel_ = o.qrModel_;
  qrLanguage_ = o.qrLanguage_;
  qrErrLevel_ = o.qrErrLevel_;
  qrMaskNo_ = o.qrMaskNo_;
  qrDataInputModel_ = o.qrDataInputModel_;
  qrPrn_ = o.qrPrn_;
  errFlag_ = o.errFlag_;
  copyFlag_ = o.copyFlag_;
  prnVarFlag_ = o.prnVarFlag_;
  dmElement_ = o.dmElement_;
  dmBlackwhite_ = o.dmBlackwhite_;
  dmShape_ = o.dmShape_;
  mode_ = o.mode_;
  post1_ = o.post1_;
  post2_ = o.post2_;
  country_ = o.country_;
  service_ = o.service_;
  narrow_ = o.narrow_;
  wide_ = o.wide_;
  isRefresh_ = refresh;
}

std::unique_ptr<TOABarCode> TOABarCode::PrintCopy() const {
  // A new barcode's own first picture is left out: the copy's rebuild replaces it.
  std::unique_ptr<TOABarCode> copy(new TOABarCode(nullptr, TNoPicture{}));
  copy->BecomePrintCopyOf(*this);
  if (copy->DataCheck() == 1) return copy;
  // Refused data keeps the picture the copy had before, which is a new barcode's first one.
  copy = std::make_unique<TOABarCode>(nullptr);
  copy->BecomePrintCopyOf(*this);
  return copy;
}

void TOABarCode::BecomePrintCopyOf(const TOABarCode& original) {
  SetIsRefresh(0);
  AssignProperties(original);
  SetZoom(1);
  SetSysPrn(1);
  SetPDF417Prn(1);
  SetQRPrn(1);
  SetIsRefresh(1);
  RebuildPicture();
  SetQRPrn(0);
}

void TOABarCode::UpdateEffectiveWidths() {
  const double zoom = Zoom();
  if (zoom == std::floor(zoom)) {
    narrow_ = Round(zoom * barNarrow_);
    wide_ = Round(zoom * barWide_);
    bmpZoomFlag_ = 0;
  } else {
    // Fractional zoom: the bars are drawn at zoom 1 and the finished raster is stretched.
    narrow_ = barNarrow_;
    wide_ = barWide_;
    bmpZoomFlag_ = 1;
  }
}

void TOABarCode::ApplyZoomToSize() {
  UpdateEffectiveWidths();
  barHeight_ = Round(Zoom() * orgBarHeight_);
}

void TOABarCode::SetBarCodeType(TBarCodeType v) { Change(barCodeType_, v); }
void TOABarCode::SetText(const QString& v) { Change(text_, v); }
void TOABarCode::SetData(const QString& v) { Change(data_, v); }

void TOABarCode::SetBarNarrow(int v) {
  if (v == barNarrow_) return;
  barNarrow_ = v;
  UpdateEffectiveWidths();
  RebuildPicture();
}

void TOABarCode::SetBarWide(int v) {
  if (v == barWide_) return;
  barWide_ = v;
  UpdateEffectiveWidths();
  RebuildPicture();
}

void TOABarCode::SetBarHeight(int v) {
  if (v == barHeight_) return;
  orgBarHeight_ = Round(v / Zoom());
  barHeight_ = v > 998 ? 999 : v;
  RebuildPicture();
}

void TOABarCode::SetParity(bool v) { Change(parity_, v); }
void TOABarCode::SetStartSign(int v) { Change(startSign_, v); }
void TOABarCode::SetEndSign(int v) { Change(endSign_, v); }

void TOABarCode::SetShowText(bool v) {
  showText_ = v;
  RebuildPicture();
}

void TOABarCode::SetShowSum(bool v) { Change(showSum_, v); }
void TOABarCode::SetLabelPos(TLabelPosition v) { Change(labelPos_, v); }
void TOABarCode::SetLabelAlign(TLabelAlignment v) { Change(labelAlign_, v); }
void TOABarCode::SetLabelDistance(double v) { Change(labelDistance_, v); }
void TOABarCode::SetTextFont(const TBarCodeFont& v) { Change(textFont_, v); }
void TOABarCode::SetUsePrnFont(int v) { Change(usePrnFont_, v); }
void TOABarCode::SetPrnFontIdx(int v) { Change(prnFontIdx_, v); }

void TOABarCode::SetLabelWithPrn(bool v) {
  if (v == labelWithPrn_) return;
  prnFontIdx_ = 3;
  labelWithPrn_ = v;
  RebuildPicture();
}

void TOABarCode::SetPrnDPI(int v) {
  prnDpi_ = v;
  RebuildPicture();
}

void TOABarCode::SetSysPrn(int v) { Change(sysPrn_, v); }
void TOABarCode::SetColorBar(QColor v) { Change(colorBar_, v); }
void TOABarCode::SetColor(QColor v) { Change(color_, v); }

void TOABarCode::SetPDFBaseWidth(int v) { Change(pdfBaseWidth_, v); }
void TOABarCode::SetPDFBaseHeight(int v) { Change(pdfBaseHeight_, v); }
void TOABarCode::SetPDF417Cels(int v) { Change(pdf417Cels_, v); }
void TOABarCode::SetPDF417Rols(int v) { Change(pdf417Rols_, v); }
void TOABarCode::SetPDF417ECClevel(int v) { Change(pdf417EccLevel_, v); }
void TOABarCode::SetPDF417Trunct(bool v) { Change(pdf417Trunct_, v); }
void TOABarCode::SetPDF417RowCol(bool v) { Change(pdf417RowCol_, v); }
void TOABarCode::SetPDF417WidthScale(int v) { Change(pdf417WidthScale_, v); }
void TOABarCode::SetPDF417HeightScale(int v) { Change(pdf417HeightScale_, v); }

void TOABarCode::SetPDF417ASpectType(int v) {
  if (v == pdf417AspectType_) return;
  pdf417AspectType_ = v;
  if (v >= 1 && v <= 12) {
    pdf417WidthScale_ = kAspectPresets[v - 1][0];
    pdf417HeightScale_ = kAspectPresets[v - 1][1];
  }
  RebuildPicture();
}

void TOABarCode::SetQRcodeElement(int v) { Change(qrCodeElement_, v); }
void TOABarCode::SetQRModel(int v) { Change(qrModel_, v); }
void TOABarCode::SetQRLanguage(int v) { Change(qrLanguage_, v); }
void TOABarCode::SetQRErrLevel(const QString& v) { Change(qrErrLevel_, v); }
void TOABarCode::SetQRMaskNo(const QString& v) { Change(qrMaskNo_, v); }
void TOABarCode::SetQRDataInputModel(QChar v) { Change(qrDataInputModel_, v); }

void TOABarCode::SetQRPrn(int v) {
  qrPrn_ = v;
  if (v == 1) RebuildPicture();
}

void TOABarCode::TakeBoundValue(const QString& value, const QString& placeholder) {
  const TBarCodeType type = BarCodeType();
  if (IsTwoDimensional(type)) {
    SetData(BoundBarcodeData(type, value, placeholder));
  } else if (type == bcCodeUCCEAN128 || type == bcCodeUCCEAN128DZJG) {
    SetText(NormalizeBarcodeData(type, value.trimmed().isEmpty() ? placeholder : value));
  } else {
    SetText(BoundBarcodeData(type, value, placeholder));
  }
}

}  // namespace stikora
