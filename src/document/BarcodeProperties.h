#pragma once

#include <QChar>
#include <QString>

namespace stikora {

class TLabelDocument;
class TOABarCode;

// What the barcode property dialog shows and takes back for one barcode. The height is in
// millimetres; every other value is the object's own.
struct TBarcodeValues {
  int BarCodeType = 8;
  double HeightMm = 10.0;
  int BarNarrow = 2, BarWide = 4;
  bool Parity = false;
  int StartSign = 0, EndSign = -1;
  int PDFBaseWidth = 2, PDFBaseHeight = 7, PDF417Rols = 5, PDF417Cels = 3, PDF417ECClevel = 3;
  bool PDF417Trunct = false;
  int QRcodeElement = 3, QRModel = 2, QRLanguage = 0;
  QString QRErrLevel = QStringLiteral("M");
  QString QRMaskNo = QStringLiteral("A");
  QChar QRDataInputModel = QLatin1Char('A');
  bool ShowText = true;
  int LabelPos = 0, LabelAlign = 0;
  double LabelDistance = 0;  // millimetres
  QString FontName;
  int FontSize = 10;
  bool Bold = false, Italic = false, Underline = false;
  int UsePrnFont = 0, PrnFontIdx = 1;
  bool LabelWithPrn = false;
  int PrnDPI = 203;
  int DataKind = 0;  // 0 fixed data, 1..5 a variable, 6 entered at the printer
  QString VarName;
  QString Text, Data;
};

// The values of a barcode for its dialog; the height from BarHeight at the barcode's zoom.
TBarcodeValues BarcodeValuesOf(const TOABarCode& barcode);

// Applies confirmed values in the fixed order: symbology, height, widths, the PDF417 settings
// one by one (each set back to its old value once the encoder has refused one), the QR
// settings, the data (set back likewise), the line, the printer-prompt flag and the binding;
// then the bound objects are refreshed.
void ApplyBarcodeValues(TLabelDocument& document, TOABarCode& barcode, const TBarcodeValues& values);

}  // namespace stikora
