// The barcode object's properties: initial values and the setter rules (which rebuild the
// picture, which only store).
#include "barcode/OABarCode.h"

#include <cmath>

#include "barcode/BarCodeText.h"
#include "barcode/BoundBarcodeData.h"
#include "objects/Units.h"

namespace stikora {
namespace {

// PDF417ASpectType presets 1-12: (width scale, height scale).
constexpr int kAspectPresets[12][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {1, 2},
                                       {3, 2}, {1, 3}, {2, 3}, {4, 3}, {1, 4}, {3, 4}};

}  // namespace

// Builds the barcode without a picture first, then rebuilds once, so a new object starts with the
// picture of its default data.
TOABarCode::TOABarCode(TObjectHost* owner) : TOABarCode(owner, TNoPicture{}) { RebuildPicture(); }

// Leaves the picture null, so whoever uses this constructor must rebuild. The effective widths are
// derived here because that first rebuild needs them in place.
TOABarCode::TOABarCode(TObjectHost* owner, TNoPicture) : TOABoxControl(owner, osBarCode, QStringLiteral("BarCode")) {
  SetObjBitMode(1);
  SetBounds(Left(), Top(), 40, 40);
  UpdateEffectiveWidths();
}

TOABarCode::~TOABarCode() = default;

// Clearing isRefresh_ keeps the setters from rebuilding a half-copied object. The option groups
// are copied after the zoom, so the original's heights and widths replace whatever the zoom setter
// worked out.
void TOABarCode::AssignProperties(const TOABarCode& o) {
  const int refresh = isRefresh_;
  isRefresh_ = 0;
  SetZoom(o.Zoom());
  SetAngle(o.Angle());
  SetVarName(o.VarName());
  SetVarType(o.VarType());
  SetAbsLeft(o.AbsLeft());
  SetAbsTop(o.AbsTop());
  symbol_ = o.symbol_;
  bars_ = o.bars_;
  line_ = o.line_;
  pdf417_ = o.pdf417_;
  qr_ = o.qr_;
  dataMatrix_ = o.dataMatrix_;
  render_ = o.render_;
  stored_ = o.stored_;
  rebuilt_ = o.rebuilt_;
  // Puts back this object's own flag, not the original's, so a caller that had refreshing off
  // still has it off.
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

// The order matters: refreshing stays off until every setting is in place, so the setters cost no
// rebuild, and zoom 1 comes after the assignment, which would bring back the original's zoom. The
// closing SetQRPrn(0) only stores, so the finished picture stays.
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

// At a whole zoom the widths scale exactly: narrow 2 and wide 5 at zoom 3 give 6 and 15. At zoom
// 1.5 they stay 2 and 5 and the flag is 1.
void TOABarCode::UpdateEffectiveWidths() {
  const double zoom = Zoom();
  if (zoom == std::floor(zoom)) {
    rebuilt_.Narrow = RoundToInt(zoom * bars_.Narrow);
    rebuilt_.Wide = RoundToInt(zoom * bars_.Wide);
    rebuilt_.BmpZoomFlag = 0;
  } else {
    // Fractional zoom: the bars are drawn at zoom 1 and the finished raster is stretched.
    rebuilt_.Narrow = bars_.Narrow;
    rebuilt_.Wide = bars_.Wide;
    rebuilt_.BmpZoomFlag = 1;
  }
}

void TOABarCode::ApplyZoomToSize() {
  UpdateEffectiveWidths();
  // Scales from OrgHeight and not from the current height, so repeated zooming adds up no
  // rounding: 100 gives 150 at zoom 1.5 and 100 again at zoom 1.
  bars_.Height = RoundToInt(Zoom() * bars_.OrgHeight);
}

void TOABarCode::SetBarCodeType(TBarCodeType v) { Change(symbol_.Type, v); }
void TOABarCode::SetText(const QString& v) { Change(symbol_.Text, v); }
void TOABarCode::SetData(const QString& v) { Change(symbol_.Data, v); }

void TOABarCode::SetBarNarrow(int v) {
  if (v == bars_.Narrow) return;
  bars_.Narrow = v;
  // Must come before the rebuild; Change would rebuild with the effective widths of the old value.
  UpdateEffectiveWidths();
  RebuildPicture();
}

void TOABarCode::SetBarWide(int v) {
  if (v == bars_.Wide) return;
  bars_.Wide = v;
  UpdateEffectiveWidths();
  RebuildPicture();
}

void TOABarCode::SetBarHeight(int v) {
  if (v == bars_.Height) return;
  // The zoom 1 height comes from v before the cap: 1200 at zoom 2 stores OrgHeight 600 and Height
  // 999.
  bars_.OrgHeight = RoundToInt(v / Zoom());
  bars_.Height = v > 998 ? 999 : v;
  RebuildPicture();
}

void TOABarCode::SetParity(bool v) { Change(bars_.Parity, v); }
void TOABarCode::SetStartSign(int v) { Change(bars_.StartSign, v); }
void TOABarCode::SetEndSign(int v) { Change(bars_.EndSign, v); }

// Rebuilds even when the value is unchanged, unlike the setters that go through Change.
void TOABarCode::SetShowText(bool v) {
  line_.ShowText = v;
  RebuildPicture();
}

void TOABarCode::SetShowSum(bool v) { Change(line_.ShowSum, v); }
void TOABarCode::SetLabelPos(TLabelPosition v) { Change(line_.Pos, v); }
void TOABarCode::SetLabelAlign(TLabelAlignment v) { Change(line_.Align, v); }
void TOABarCode::SetLabelDistance(double v) { Change(line_.Distance, v); }
void TOABarCode::SetTextFont(const TBarCodeFont& v) { Change(line_.Font, v); }
void TOABarCode::SetUsePrnFont(int v) { Change(line_.UsePrnFont, v); }
void TOABarCode::SetPrnFontIdx(int v) { Change(line_.PrnFontIdx, v); }

void TOABarCode::SetLabelWithPrn(bool v) {
  if (v == line_.WithPrn) return;
  // Either switch resets the printer font to index 3, so a caller that wants another index must
  // set it afterwards.
  line_.PrnFontIdx = 3;
  line_.WithPrn = v;
  RebuildPicture();
}

void TOABarCode::SetPrnDPI(int v) {
  render_.PrnDpi = v;
  RebuildPicture();
}

void TOABarCode::SetSysPrn(int v) { Change(render_.SysPrn, v); }
void TOABarCode::SetColorBar(QColor v) { Change(render_.ColorBar, v); }
void TOABarCode::SetColor(QColor v) { Change(render_.Color, v); }

void TOABarCode::SetPDFBaseWidth(int v) { Change(pdf417_.BaseWidth, v); }
void TOABarCode::SetPDFBaseHeight(int v) { Change(pdf417_.BaseHeight, v); }
void TOABarCode::SetPDF417Cels(int v) { Change(pdf417_.Cels, v); }
void TOABarCode::SetPDF417Rols(int v) { Change(pdf417_.Rols, v); }
void TOABarCode::SetPDF417ECClevel(int v) { Change(pdf417_.EccLevel, v); }
void TOABarCode::SetPDF417Trunct(bool v) { Change(pdf417_.Trunct, v); }
void TOABarCode::SetPDF417RowCol(bool v) { Change(pdf417_.RowCol, v); }
void TOABarCode::SetPDF417WidthScale(int v) { Change(pdf417_.WidthScale, v); }
void TOABarCode::SetPDF417HeightScale(int v) { Change(pdf417_.HeightScale, v); }

void TOABarCode::SetPDF417ASpectType(int v) {
  if (v == pdf417_.AspectType) return;
  pdf417_.AspectType = v;
  // Writes both factors directly so that the preset costs one rebuild: type 7 reads entry 6 and
  // gives width 3, height 2. Choosing the current type again returns early and does not restore
  // factors changed since.
  if (v >= 1 && v <= 12) {
    pdf417_.WidthScale = kAspectPresets[v - 1][0];
    pdf417_.HeightScale = kAspectPresets[v - 1][1];
  }
  RebuildPicture();
}

void TOABarCode::SetQRcodeElement(int v) { Change(qr_.CodeElement, v); }
void TOABarCode::SetQRModel(int v) { Change(qr_.Model, v); }
void TOABarCode::SetQRLanguage(int v) { Change(qr_.Language, v); }
void TOABarCode::SetQRErrLevel(const QString& v) { Change(qr_.ErrLevel, v); }
void TOABarCode::SetQRMaskNo(const QString& v) { Change(qr_.MaskNo, v); }
void TOABarCode::SetQRDataInputModel(QChar v) { Change(qr_.DataInputModel, v); }

void TOABarCode::SetQRPrn(int v) {
  qr_.Prn = v;
  if (v == 1) RebuildPicture();
}

// Two-dimensional types take the value into Data, linear ones into Text. Both setters ignore an
// equal value, so binding the same record again causes no rebuild.
void TOABarCode::TakeBoundValue(const QString& value, const QString& placeholder) {
  const TBarCodeType type = BarCodeType();
  if (IsTwoDimensional(type)) {
    SetData(BoundBarcodeData(type, value, placeholder));
  } else if (type == bcCodeUCCEAN128 || type == bcCodeUCCEAN128DZJG) {
    // Trimming only decides whether the placeholder steps in; a value with other characters is
    // passed on with its outer spaces.
    SetText(NormalizeBarcodeData(type, value.trimmed().isEmpty() ? placeholder : value));
  } else {
    SetText(BoundBarcodeData(type, value, placeholder));
  }
}

}  // namespace stikora
