// Every symbology that ZXing reads, made through the barcode property dialog as a user makes
// it (symbology chosen, data typed, OK), prints a symbol that decodes to the entered data; and
// a symbol asked for with only its symbology and data (as `stikora-cli barcode` asks) is the
// one the dialog makes with its presets.

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "BarcodeTestSupport.h"
#include "barcode/BarcodeChoices.h"
#include "barcode/SymbolPicture.h"
#include "document/BarcodeProperties.h"
#include "document/LabelDocument.h"
#include "document/ui/BarcodePropForm.h"

namespace stikora {
namespace {

using ZXing::BarcodeFormat;

struct DialogCase {
  TBarCodeType type;
  const char* typed;
  BarcodeFormat format;
  const char* expected;  // the entered data, with what the symbology adds (check digits, Codabar letters)
  int codabarStart = 0;
  int codabarStop = 0;
};

const DialogCase kCases[] = {
    {bcCodeInter25, "123456", BarcodeFormat::ITF, "123456"},
    {bcCode39, "CODE 39", BarcodeFormat::Code39, "CODE 39"},
    {bcCode39Ex, "a/b+c", BarcodeFormat::Code39, "a/b+c"},
    {bcCodeHBIC, "ABC", BarcodeFormat::Code39, "ABCX"},  // the check is always drawn: 33 -> "X"
    {bcCodeCodabar, "40156", BarcodeFormat::Codabar, "B40156D", 1, 3},
    {bcCode128, "Stikora-128 abc", BarcodeFormat::Code128, "Stikora-128 abc"},
    {bcCode93, "CODE 93", BarcodeFormat::Code93, "CODE 93"},
    {bcCodeEAN13, "400638133393", BarcodeFormat::EAN13, "4006381333931"},
    {bcCodeEAN8, "9638507", BarcodeFormat::EAN8, "96385074"},
    {bcCodeUPCA, "03600029145", BarcodeFormat::UPCA, "036000291452"},
    {bcCodeUPCE, "123456", BarcodeFormat::UPCE, "01234565"},
    {bcCodeUccEan, "0101234567890128151", BarcodeFormat::Code128, "01012345678901281518"},
    {bcCodeCYM, "1234567890123", BarcodeFormat::ITF, "12345678901231"},  // Dispatch: the check digit is always on
    {bcCodePDF417, "PDF417 made in the dialog", BarcodeFormat::PDF417, "PDF417 made in the dialog"},
    {bcCodeQR, "QR made in the dialog", BarcodeFormat::QRCode, "QR made in the dialog"},
    {bcCodeUCCEAN128, "0112345678901231", BarcodeFormat::Code128, "0112345678901231"},
};

TEST(DialogDecode, EverySymbologyMadeInTheDialogPrintsItsData) {
  TLabelDocument doc(nullptr, nullptr, nullptr);
  for (const DialogCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " \"" << c.typed << "\"");
    TOABarCode& barcode = static_cast<TOABarCode&>(*doc.AddObject(std::make_unique<TOABarCode>(&doc.Objects())));
    TBarcodePropForm form(doc, BarcodeValuesOf(barcode), 203);
    form.show();
    form.ListBoxBarcodeType()->setCurrentRow(c.type);
    form.MemoFix()->clear();
    form.MemoFix()->setFocus();
    QTest::keyClicks(form.MemoFix(), QString::fromUtf8(c.typed));
    ASSERT_EQ(form.MemoFix()->toPlainText(), c.typed) << "every character could be typed";
    form.ComboBoxCodeBarBefore()->setCurrentIndex(c.codabarStart);
    form.ComboBoxCodeBarAfter()->setCurrentIndex(c.codabarStop);
    form.OkButton()->click();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    ApplyBarcodeValues(doc, barcode, form.Values());
    ZXing::DecodeHints hints;
    hints.setReturnCodabarStartEnd(true);
    hints.setTryCode39ExtendedMode(c.type == bcCode39Ex);
    EXPECT_EQ(test::DecodePrinted(barcode, c.format, hints), c.expected);
  }
}

// What the dialog presets when a symbology is chosen (check character, the bars of Postnet and
// Dispatch) is what a request that leaves them out gets: the same printed picture, dot for dot.
TEST(DialogDecode, ASymbolAskedForWithoutSettingsIsTheOneTheDialogPresets) {
  for (int dpi : {203, 300}) {
    for (int ord = 0; ord < kOfferedSymbologies; ++ord) {
      const TSymbologyRow& row = SymbologyRow(ord);
      SCOPED_TRACE(testing::Message() << row.name << " at " << dpi << " dpi");
      const QString data = QLatin1String(*row.example ? row.example : "0123456789");
      TLabelDocument doc(nullptr, nullptr, nullptr);
      TOABarCode& barcode = static_cast<TOABarCode&>(*doc.AddObject(std::make_unique<TOABarCode>(&doc.Objects())));
      barcode.SetPrnDPI(dpi);
      barcode.SetShowText(false);  // the human-readable line is the caller's choice either way
      TBarcodePropForm form(doc, BarcodeValuesOf(barcode), dpi);
      form.show();
      form.ListBoxBarcodeType()->setCurrentRow(ord);
      form.MemoFix()->setPlainText(data);
      form.OkButton()->click();
      ASSERT_EQ(form.result(), QDialog::Accepted);
      ApplyBarcodeValues(doc, barcode, form.Values());

      TSymbolRequest request;
      request.Type = TBarCodeType(ord);
      request.Data = data;
      request.Dpi = dpi;
      request.ShowText = barcode.ShowText();
      const TSymbolPicture symbol = RenderSymbol(request);
      ASSERT_TRUE(symbol.ok()) << symbol.Reason.toStdString();
      EXPECT_EQ(symbol.Picture, barcode.PrintCopy()->MonoBitmap());
    }
  }
}

}  // namespace
}  // namespace stikora
