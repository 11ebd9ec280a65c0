// The barcode property dialog's OK: the data check, then the controls into the working copy.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "barcode/BarCodeText.h"
#include "barcode/LinearEncoder.h"
#include "base/LegacyCodePage.h"
#include "base/Messages.h"
#include "base/ui/MessageBoxes.h"
#include "base/ui/OASpinConfEdit.h"
#include "data/VariableKind.h"
#include "document/ui/BarcodePropForm.h"
#include "document/ui/VariablePages.h"

namespace stikora {
namespace {

constexpr int kDataPage = 1;
// The widths and height the data check runs with, so that only the data is judged.
constexpr int kCheckNarrow = 2, kCheckWide = 4, kCheckHeight = 30;

// CheckedString prefixes the code set for these two symbologies and StoreControls stores it as
// StartSign 0, so both must use the same test.
bool TakesCodeSet(int ord) { return ord == bcCode128 || ord == bcCodeUCCEAN128; }

}  // namespace

// The string the data check judges: the data (typed, or the chosen variable's value made fit)
// in the form the symbology is checked in. The value made fit goes back into the data field.
QString TBarcodePropForm::CheckedString() {
  const int ord = Symbology();
  const int kind = dataKind_->currentIndex();
  QString data = memoFix_->toPlainText();
  if (kind != vkFixed) {
    const QString name = variables_->Chosen(kind);
    // A printer prompt has no value yet and an unchosen variable has no name, so both are judged
    // as empty data.
    data = kind == vkPrinterPrompt || name.isEmpty() ? QString() : variables_->Tables().GetVariableValue(name, kind);
    // Codabar and the two Code 128 kinds keep the variable's value as it is; their start and stop
    // characters or code set letter are added below, outside the data field.
    if (ord != bcCodeCodabar && !TakesCodeSet(ord)) data = NormalizeBarcodeData(TBarCodeType(ord), data);
    // Blocked so that writing the value back does not set off the handlers of the field's text
    // change in the middle of the check.
    const QSignalBlocker quiet(memoFix_);
    memoFix_->setPlainText(data);
  }
  if (ord == bcCodeCodabar) return codabarStart_->currentText() + data + codabarStop_->currentText();
  if (TakesCodeSet(ord)) return QStringLiteral("D") + data;  // "Auto" is the only code set
  return data;
}

// The check runs first because CheckedString also puts a variable's fitted value into the data
// field, which StoreControls then reads. When the check fails, values_ stays untouched and the
// dialog stays open.
void TBarcodePropForm::OkClicked() {
  const int ord = Symbology();
  TDataCheck result = TDataCheck::Ok;
  if (!CheckBarcodeData(TBarCodeType(ord), ToLegacy(CheckedString()), kCheckNarrow, kCheckWide, kCheckHeight, result)) {
    const QString caption = Msg(QStringLiteral("All"), QStringLiteral("tishi2"));
    // Result codes 1 to 4 are the texts message4 to message7.
    const QString reasonKey = QStringLiteral("message%1").arg(char(result) - '0' + 3);
    const QString reason = Msg(QStringLiteral("All"), reasonKey);
    ShowMessageBox(this, QMessageBox::Information, caption,
                   Msg(QStringLiteral("BarcodePropFormInside"), QStringLiteral("message3")) + QStringLiteral("\n\n") +
                       caption + reason);
    pages_->setCurrentIndex(kDataPage);
    // Only fixed data is typed here; for a variable the page is shown but the focus is left alone.
    if (dataKind_->currentIndex() == vkFixed) memoFix_->setFocus();
    return;
  }
  StoreControls();
  accept();
}

void TBarcodePropForm::StoreControls() {
  TBarcodeValues& v = values_;
  const int ord = Symbology();
  v.BarCodeType = ord;
  v.HeightMm = height_->Value();
  v.BarNarrow = narrow_->currentIndex() + 1;
  // The ratio items carry the wide width as their data. With no item selected the wide bar is
  // twice the narrow one, so narrow 3 gives wide 6.
  v.BarWide = ratio_->currentData().isValid() ? ratio_->currentData().toInt() : 2 * v.BarNarrow;
  v.Parity = parity_->currentIndex() == 1;
  if (ord == bcCodeCodabar) {
    v.StartSign = codabarStart_->currentIndex();
    v.EndSign = codabarStop_->currentIndex();
  } else if (TakesCodeSet(ord)) {
    // Index 0 stands for the single code set; -1 means that the sign does not apply, as for both
    // signs in the remaining symbologies.
    v.StartSign = 0;
    v.EndSign = -1;
  } else {
    v.StartSign = v.EndSign = -1;
  }
  v.PDFBaseWidth = pdfWidth_->currentIndex() + 1;
  v.PDFBaseHeight = pdfHeight_->currentIndex() + 1;
  v.PDF417Rols = pdfRows_->currentText().toInt();
  v.PDF417Cels = pdfColumns_->currentText().toInt();
  v.PDF417ECClevel = pdfLevel_->currentText().toInt();
  v.PDF417Trunct = pdfTrunct_->isChecked();
  v.QRcodeElement = qrElement_->currentIndex() + 1;
  v.QRErrLevel = qrLevel_->currentText();
  v.QRModel = qrModel_->currentIndex() + 1;
  v.QRLanguage = qrLanguage_->currentIndex();
  // Entry 0 is stored as "A" and the entries after it as mask numbers from 0, so index 1 gives "0"
  // and index 8 gives "7".
  v.QRMaskNo = qrMask_->currentIndex() == 0 ? QStringLiteral("A") : QString::number(qrMask_->currentIndex() - 1);
  v.QRDataInputModel = qrInput_->currentIndex() == 0 ? QLatin1Char('A') : QLatin1Char('M');

  v.ShowText = lineButtons_[1]->isChecked();
  v.LabelPos = linePos_->currentIndex();
  v.LabelAlign = lineAlign_->currentIndex();
  v.LabelDistance = distance_->Value();
  v.Bold = styles_[0]->isChecked();
  v.Italic = styles_[1]->isChecked();
  v.Underline = styles_[2]->isChecked();
  v.FontName = fonts_->currentText();
  v.FontSize = fontSize_->currentText().toInt();
  // toInt gives 0 for text that is not a number, so such text ends up as size 8 too.
  if (v.FontSize <= 0) v.FontSize = 8;
  // With this choice UsePrnFont and PrnFontIdx keep their former values; PrnFontIdx, counted from
  // 1, changes only while prnFont_ is checked.
  if (defPrnFont_->isChecked()) {
    v.LabelWithPrn = true;
  } else {
    v.LabelWithPrn = false;
    v.UsePrnFont = prnFont_->isChecked() ? 1 : 0;
    if (prnFont_->isChecked()) v.PrnFontIdx = prnFontList_->currentIndex() + 1;
  }

  const int kind = dataKind_->currentIndex();
  v.DataKind = kind;
  // Kinds outside this range store an empty name, which also keeps them out of the lookup below.
  v.VarName = kind >= vkDatabaseField && kind <= vkFormula ? variables_->Chosen(kind) : QString();
  const QString data = memoFix_->toPlainText();
  v.Text = data;
  v.Data = data;
  // For a two-dimensional code Data is fetched and normalized afresh from the variable, while Text
  // keeps what the data field shows.
  if (!v.VarName.isEmpty() && IsTwoDimensional(TBarCodeType(ord)))
    v.Data = NormalizeBarcodeData(TBarCodeType(ord), variables_->Tables().GetVariableValue(v.VarName, kind));
}

}  // namespace stikora
