#include "document/BarcodeProperties.h"

#include <cmath>

#include "barcode/BarCodeText.h"
#include "barcode/OABarCode.h"
#include "data/BoundObjects.h"
#include "data/VariableKind.h"
#include "document/LabelDocument.h"
#include "objects/BoundValue.h"

namespace stikora {
namespace {

// The eleven question marks a field entered at the printer shows.
const QString kPrinterPrompt = QStringLiteral("???????????");

// Sets one PDF417 value (or the 2D data); once the encoder has refused one (ErrFlag 1), this
// and every later one go back to what the barcode had. `old` is read before the setter runs.
template <typename T>
void SetOrRollBack(TOABarCode& b, void (TOABarCode::*set)(T), T value, T old) {
  (b.*set)(value);
  if (b.ErrFlag() == 1) (b.*set)(old);
}

}  // namespace

TBarcodeValues BarcodeValuesOf(const TOABarCode& b) {
  TBarcodeValues v;
  v.BarCodeType = b.BarCodeType();
  const double zoomPercent = b.Zoom() * 100;
  v.HeightMm = b.PrnDPI() > 0 && zoomPercent > 0 ? b.BarHeight() * 2540.0 / (b.PrnDPI() * zoomPercent) : 0;
  v.BarNarrow = b.BarNarrow();
  v.BarWide = b.BarWide();
  v.Parity = b.Parity();
  v.StartSign = b.StartSign();
  v.EndSign = b.EndSign();
  v.PDFBaseWidth = b.PDFBaseWidth();
  v.PDFBaseHeight = b.PDFBaseHeight();
  v.PDF417Rols = b.PDF417Rols();
  v.PDF417Cels = b.PDF417Cels();
  v.PDF417ECClevel = b.PDF417ECClevel();
  v.PDF417Trunct = b.PDF417Trunct();
  v.QRcodeElement = b.QRcodeElement();
  v.QRModel = b.QRModel();
  v.QRLanguage = b.QRLanguage();
  v.QRErrLevel = b.QRErrLevel();
  v.QRMaskNo = b.QRMaskNo();
  v.QRDataInputModel = b.QRDataInputModel();
  v.ShowText = b.ShowText();
  v.LabelPos = b.LabelPos();
  v.LabelAlign = b.LabelAlign();
  v.LabelDistance = b.LabelDistance();
  v.FontName = b.TextFont().FaceName;
  v.FontSize = b.TextFont().Size;
  v.Bold = b.TextFont().Bold();
  v.Italic = b.TextFont().Italic();
  v.Underline = b.TextFont().Underline();
  v.UsePrnFont = b.UsePrnFont();
  v.PrnFontIdx = b.PrnFontIdx();
  v.LabelWithPrn = b.LabelWithPrn();
  v.PrnDPI = b.PrnDPI();
  v.DataKind = b.VarName().isEmpty() ? (b.PrnVarFlag() == 1 ? vkPrinterPrompt : vkFixed) : b.VarType();
  v.VarName = b.VarName();
  v.Text = b.Text();
  v.Data = b.Data();
  return v;
}

void ApplyBarcodeValues(TLabelDocument& doc, TOABarCode& b, const TBarcodeValues& v) {
  b.SetErrFlag(0);
  b.SetCopyFlag(1);
  b.SetSysPrn(0);
  b.SetBarCodeType(TBarCodeType(v.BarCodeType));
  // The barcode carries the document zoom (set when it was placed or the zoom changed).
  b.SetBarHeight(int(std::nearbyint(b.PrnDPI() * v.HeightMm * b.Zoom() * 100 / 2540.0)));
  b.SetLabelDistance(v.LabelDistance);
  b.SetBarNarrow(v.BarNarrow);
  b.SetBarWide(v.BarWide);
  b.SetStartSign(v.StartSign);
  b.SetEndSign(v.EndSign);
  b.SetParity(v.Parity);
  SetOrRollBack(b, &TOABarCode::SetPDFBaseWidth, v.PDFBaseWidth, b.PDFBaseWidth());
  SetOrRollBack(b, &TOABarCode::SetPDFBaseHeight, v.PDFBaseHeight, b.PDFBaseHeight());
  SetOrRollBack(b, &TOABarCode::SetPDF417Rols, v.PDF417Rols, b.PDF417Rols());
  SetOrRollBack(b, &TOABarCode::SetPDF417Cels, v.PDF417Cels, b.PDF417Cels());
  SetOrRollBack(b, &TOABarCode::SetPDF417ECClevel, v.PDF417ECClevel, b.PDF417ECClevel());
  SetOrRollBack(b, &TOABarCode::SetPDF417Trunct, v.PDF417Trunct, b.PDF417Trunct());
  b.SetQRcodeElement(v.QRcodeElement);
  b.SetQRLanguage(v.QRLanguage);
  b.SetQRModel(v.QRModel);
  b.SetQRErrLevel(v.QRErrLevel);
  b.SetQRMaskNo(v.QRMaskNo);
  b.SetQRDataInputModel(v.QRDataInputModel);
  SetOrRollBack<const QString&>(b, &TOABarCode::SetData, v.Data, QString(b.Data()));
  b.SetText(v.Text);
  b.SetLabelPos(TLabelPosition(v.LabelPos));
  b.SetLabelAlign(TLabelAlignment(v.LabelAlign));
  b.SetShowText(v.ShowText);
  TBarCodeFont font = b.TextFont();
  font.Style = 0;
  if (v.Bold) font.Style |= fsBold;
  if (v.Italic) font.Style |= fsItalic;
  if (v.Underline) font.Style |= fsUnderline;
  font.FaceName = v.FontName;
  font.Size = v.FontSize;
  b.SetTextFont(font);
  b.SetLabelWithPrn(v.LabelWithPrn);
  b.SetUsePrnFont(v.UsePrnFont);
  b.SetPrnFontIdx(v.PrnFontIdx);

  const bool prompted = v.DataKind == vkPrinterPrompt;
  if (prompted) b.SetText(kPrinterPrompt);
  b.SetPrnVarFlag(prompted ? 1 : 0);
  const bool bound = v.DataKind >= vkDatabaseField && v.DataKind <= vkFormula && !v.VarName.isEmpty();
  b.SetVarType(bound ? v.DataKind : vkFixed);
  b.SetVarName(bound ? v.VarName : QString());
  RefreshBoundObjects(doc.ObjectPointers(), doc.Variables(), kPlaceholderZeros);
  if (bound) {
    const QString value =
        NormalizeBarcodeData(TBarCodeType(v.BarCodeType), doc.Variables().GetVariableValue(v.VarName, v.DataKind));
    if (IsTwoDimensional(TBarCodeType(v.BarCodeType)))
      b.SetData(value);
    else
      b.SetText(value);
  }
  doc.Repaint();
}

}  // namespace stikora
