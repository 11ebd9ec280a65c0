// The barcode property dialog with real widgets: the width lists and presets, the symbology
// change, the typing rules, the checks on OK, the order in which the document applies the
// values, and the barcode tool that opens the dialog first.
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "barcode/OABarCode.h"
#include "base/Language.h"
#include "base/Messages.h"
#include "base/ui/OASpinConfEdit.h"
#include "data/VariableKind.h"
#include "document/BarcodeProperties.h"
#include "document/LabelDocument.h"
#include "document/ProgramDefaults.h"
#include "document/ui/BarcodePropForm.h"
#include "document/ui/NewObjectSteps.h"
#include "document/ui/VariablePages.h"
#include "DocumentFakes.h"
#include "objects/ObjectClasses.h"
#include "support/WidgetDriving.h"

namespace stikora {
namespace {

using test::ShowActive;
using test::TModalAnswers;

// A view whose new objects take the designer's own step (the property dialog).
struct TDialogView : test::TFakeView {
  // Null until the fixture has built the document, because the document takes the view in its
  // constructor. It must be set before a tool creates an object, as the step below dereferences
  // it.
  TLabelDocument* doc = nullptr;
  bool CompleteNewObject(int tool, TOAControl& object) override { return RunNewObjectStep(tool, nullptr, *doc, object); }
};

// A label at 100 % with one Code 39 barcode, in English.
struct BarcodeDialogFixture : ::testing::Test {
  // Read while the fixture is constructed, before SetUp switches to English, so TearDown can
  // restore what the other tests expect.
  int language = LanguageIndex();
  test::TFakeShell shell;
  TDialogView view;
  // Declared after the shell and the view, whose addresses it is given, so it is also destroyed
  // before them.
  std::unique_ptr<TLabelDocument> doc;
  // Owned by the document and dangling once that is reset.
  TOABarCode* barcode = nullptr;

  void SetUp() override {
    SetLanguageIndex(1);
    // The defaults are shared by the whole program. They are reset before the document is built,
    // so changes made by an earlier test don't reach the new label.
    ProgramDefaults() = TProgramDefaults();
    doc = std::make_unique<TLabelDocument>(&shell, &view, nullptr);
    view.doc = doc.get();
    doc->NewFromDefaults(QStringLiteral("Label1"));
    doc->SetFitMode(0);
    doc->SetZoom(100);
    barcode = static_cast<TOABarCode*>(doc->AddObject(std::make_unique<TOABarCode>(&doc->Objects())));
    barcode->SetBarCodeType(bcCode39);
    barcode->SetText(QStringLiteral("AB12"));
  }
  void TearDown() override {
    doc.reset();
    SetLanguageIndex(language);
  }
  // The resolution has to change in two places: the dialog is given the printer setting's value,
  // while the barcode keeps its own. Anything but 300 selects index 0, which the tests use as 203
  // dpi.
  void SetDpi(int dpi) {
    TPrinterSetting s = doc->PrinterSetting();
    s.SetDpiIndex(dpi == 300 ? 1 : 0);
    doc->SetPrinterSetting(s);
    barcode->SetPrnDPI(dpi);
  }
  std::unique_ptr<TBarcodePropForm> Open() {
    // The dialog works on a copy of the barcode's values, so nothing reaches the barcode before Ok
    // applies them.
    auto form = std::make_unique<TBarcodePropForm>(*doc, BarcodeValuesOf(*barcode), doc->PrinterSetting().Dpi());
    // An ASSERT can't be used here, since it returns without a value and this method returns the
    // form.
    EXPECT_TRUE(ShowActive(*form));
    return form;
  }
  // Presses OK; true when it closed the dialog and the document applied the values.
  bool Ok(TBarcodePropForm& form) {
    // A real click rather than accept(), so a disabled button or a failed check keeps the dialog
    // open and the method returns false.
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    if (form.result() != QDialog::Accepted) return false;
    ApplyBarcodeValues(*doc, *barcode, form.Values());
    return true;
  }
  // The symbology's number is also its row in the list.
  static void Choose(TBarcodePropForm& form, int symbology) {
    QListWidget* list = form.ListBoxBarcodeType();
    // Item rectangles are relative to the viewport, so the click has to go there and not to the
    // list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(symbology)).center());
  }
};

// Gives the entries in display order, so comparing with a full list also catches an extra or
// misplaced one.
QStringList Items(QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// The list offers each whole number of dots from twice to three times the narrow width, in lowest
// terms. At 203 dpi 0.63 mm is 5 dots, so the wide width runs from 10 (1:2) over 12 (5:12) to 15
// (1:3). One dot (0.13 mm) leaves only 2 and 3.
TEST_F(BarcodeDialogFixture, RatioListsFollowTheNarrowWidth) {
  struct Case {
    int dpi;
    const char* narrow;
    QStringList ratios;
    const char* chosen;
    int wide;
  } cases[] = {
      {203, "0.63", {"1:2", "5:11", "5:12", "5:13", "5:14", "1:3"}, "5:12", 12},
      {300, "1.02", {"1:2"}, "1:2", 24},
      {203, "0.13", {"1:2", "1:3"}, "1:3", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.narrow);
    // Must come before the dialog is opened, which is handed its resolution once, in the
    // constructor.
    SetDpi(c.dpi);
    auto form = Open();
    // The number of narrow widths depends on the resolution as well: 8 entries at 203 dpi, 12 at
    // 300.
    EXPECT_EQ(form->ComboBoxNarrow()->count(), c.dpi == 300 ? 12 : 8);
    form->ComboBoxNarrow()->setCurrentIndex(form->ComboBoxNarrow()->findText(c.narrow));
    EXPECT_EQ(Items(form->ComboBi()), c.ratios);
    EXPECT_EQ(form->ComboBi()->currentText(), "1:2") << "a new narrow width starts at 1:2";
    form->ComboBi()->setCurrentIndex(form->ComboBi()->findText(c.chosen));
    ASSERT_TRUE(Ok(*form));
    EXPECT_EQ(barcode->BarWide(), c.wide);
  }
}

// Three dots (0.38 mm) allow wide widths of 6 to 9. The stored 12 would be 1:4, so the dialog
// falls back to 1:2 and a plain OK changes the barcode to 6.
TEST_F(BarcodeDialogFixture, AStoredWideWidthOutsideTheListOpensOnOneToTwo) {
  barcode->SetBarNarrow(3);
  barcode->SetBarWide(12);
  auto form = Open();
  EXPECT_EQ(form->ComboBoxNarrow()->currentText(), "0.38");
  EXPECT_EQ(form->ComboBi()->currentText(), "1:2");
  ASSERT_TRUE(Ok(*form));
  EXPECT_EQ(barcode->BarWide(), 6);
  // 3 and 7 is shown as "3:7", 3 and 9 as "1:3".
  barcode->SetBarWide(7);
  // The temporary dialog lives until the end of this statement, so it is gone before the width
  // changes again.
  EXPECT_EQ(Open()->ComboBi()->currentText(), "3:7");
  barcode->SetBarWide(9);
  EXPECT_EQ(Open()->ComboBi()->currentText(), "1:3");
}

// Millimetres are rounded to the nearest dot, not cut off: 10.0 mm at 203 dpi is 79.9 dots and
// must give 80 again, or the height would shrink by a dot on its way through the dialog.
TEST_F(BarcodeDialogFixture, HeightInMillimetres) {
  auto form = Open();
  EXPECT_EQ(form->OASpinConfEditHeight()->text(), "10.0") << "80 dots at 203 dpi";
  test::Retype(form->OASpinConfEditHeight(), QStringLiteral("12.5"));
  ASSERT_TRUE(Ok(*form));
  EXPECT_EQ(barcode->BarHeight(), 100);  // 203 × 12.5 / 25.4 = 99.9
  form = Open();
  test::Retype(form->OASpinConfEditHeight(), QStringLiteral("10.0"));
  ASSERT_TRUE(Ok(*form));
  EXPECT_EQ(barcode->BarHeight(), 80);
}

// Both symbologies fix their size, so the height in millimetres differs by resolution while the
// dots stay nearly equal: 3.5 mm at 203 dpi and 2.4 mm at 300 dpi both round to 28. For Dispatch,
// 18.7 mm gives 149.5 dots, stored as 149, and 12.5 mm gives 147.6, stored as 148.
TEST_F(BarcodeDialogFixture, PostnetAndDispatchPresetsAtBothResolutions) {
  struct Case {
    int dpi;
    int symbology;
    const char* height;
    const char* narrow;
    // Null for POSTNET, for which neither the ratio nor the wide width is checked.
    const char* ratio;
    int dots;
  } cases[] = {
      {203, bcCodePostnet, "3.5", "0.63", nullptr, 28},
      {300, bcCodePostnet, "2.4", "0.42", nullptr, 28},
      {203, bcCodeCYM, "18.7", "0.63", "5:12", 149},
      {300, bcCodeCYM, "12.5", "0.42", "5:12", 148},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.symbology << " at " << c.dpi);
    SetDpi(c.dpi);
    barcode->SetText(QStringLiteral("12345"));
    auto form = Open();
    Choose(*form, c.symbology);
    EXPECT_EQ(form->OASpinConfEditHeight()->text(), c.height);
    EXPECT_EQ(form->ComboBoxNarrow()->currentText(), c.narrow);
    if (c.ratio) EXPECT_EQ(form->ComboBi()->currentText(), c.ratio);
    EXPECT_FALSE(form->OASpinConfEditHeight()->isEnabled());
    EXPECT_FALSE(form->ComboBoxNarrow()->isEnabled());
    ASSERT_TRUE(Ok(*form));
    EXPECT_EQ(barcode->BarHeight(), c.dots);
    // 0.63 mm at 203 dpi and 0.42 mm at 300 dpi are the same five dots.
    EXPECT_EQ(barcode->BarNarrow(), 5);
    if (c.ratio) EXPECT_EQ(barcode->BarWide(), 12);
  }
  // Another symbology unlocks them again.
  auto form = Open();
  // The barcode still has the Dispatch type from the last case, so this is a change away from a
  // preset.
  Choose(*form, bcCode128);
  EXPECT_TRUE(form->OASpinConfEditHeight()->isEnabled());
  EXPECT_TRUE(form->ComboBoxNarrow()->isEnabled());
  EXPECT_EQ(form->LabelNorrow()->text(), Msg("BarcodePropFormInside", "message1")) << "module width";
  EXPECT_FALSE(form->ComboBi()->isVisible());
}

// Opening a barcode and pressing OK without touching anything gives back what it stores:
// only what a symbology itself fixes (a locked check list, the POSTNET and Dispatch presets,
// POSTNET's missing line) may differ. Every symbology, with the check character off and on.
TEST_F(BarcodeDialogFixture, OkWithoutChangesKeepsEverySettingTheSymbologyLeavesOpen) {
  // What becomes of the check character: kept follows the value given, none is always off and with
  // is always on, whatever was given.
  enum Check { kept, none, with };
  const struct Case {
    TBarCodeType type;
    // Has to suit its symbology, or OK would refuse it and the dialog would not be accepted.
    const char* data;
    Check check;
  } cases[] = {
      {bcCodeIndustrial25, "0123456789", none}, {bcCodeInter25, "0123456789", kept},
      {bcCodeEurMatrix, "0123456789", with},     {bcCodeJanMatrix, "0123456789", with},
      {bcCode39, "AB12", none},                 {bcCode39Ex, "Ab12", none},
      {bcCodeHBIC, "AB12", with},               {bcCodeCodabar, "0123456789", none},
      {bcCode128, "0123456789", with},          {bcCode93, "AB12", with},
      {bcCodeEAN13, "012345678901", with},      {bcCodeEAN8, "0123456", with},
      {bcCodeUPCA, "01234567890", with},        {bcCodeUPCE, "012345", with},
      {bcCodeUccEan, "0123456789012345678", with}, {bcCodeUPC2, "01", with},
      {bcCodeUPC5, "01234", with},           {bcCodePostnet, "01234", with},
      {bcCodeCYM, "0123456789", with},          {bcCodePost25, "01234567890", none},
      {bcCodePDF417, "PDF 417", kept},          {bcCodeQR, "QR data", kept},
      {bcCodeUCCEAN128, "0123456789", with},
  };
  // value() returns an empty name instead of failing when fewer than two families are installed.
  const QString face = QFontDatabase::families().value(1);
  for (const Case& c : cases) {
    for (bool parity : {false, true}) {
      SCOPED_TRACE(testing::Message() << "symbology " << c.type << ", check " << parity);
      TBarcodeValues v;
      v.BarCodeType = c.type;
      v.HeightMm = 12.5;
      // Wide 9 on narrow 3 is 1:3, a ratio the list holds. One outside it would be replaced by 1:2
      // and could not come back unchanged.
      v.BarNarrow = 3;
      v.BarWide = 9;
      v.Parity = parity;
      // Codabar has a start and an end sign, the two Code 128 kinds only a start sign, and the
      // rest have -1 for both. The pair must come back as given.
      v.StartSign = c.type == bcCodeCodabar ? 2 : c.type == bcCode128 || c.type == bcCodeUCCEAN128 ? 0 : -1;
      v.EndSign = c.type == bcCodeCodabar ? 3 : -1;
      // The PDF417 and QR values are filled in for linear symbologies too, so the test also shows
      // that pages not in use hand their values back.
      v.PDFBaseWidth = 3, v.PDFBaseHeight = 9, v.PDF417Rols = 12, v.PDF417Cels = 5, v.PDF417ECClevel = 4;
      v.PDF417Trunct = true;
      v.QRcodeElement = 5, v.QRModel = 1, v.QRLanguage = 1;
      v.QRErrLevel = QStringLiteral("H");
      v.QRMaskNo = QStringLiteral("3");
      v.QRDataInputModel = QLatin1Char('M');
      v.ShowText = true, v.LabelPos = 1, v.LabelAlign = 2, v.LabelDistance = 1.5;
      v.FontName = face, v.FontSize = 14, v.Bold = true, v.Underline = true;
      v.UsePrnFont = 1, v.PrnFontIdx = 4;
      v.Text = v.Data = QString::fromUtf8(c.data);
      // Built directly instead of through Open, because the values come from the case and not from
      // the fixture's barcode, which stays untouched here.
      TBarcodePropForm form(*doc, v, 203);
      ASSERT_TRUE(ShowActive(form));
      // Among the linear symbologies only Interleaved 2 of 5 leaves the check list open; the two
      // 2D ones are not tested for it.
      if (c.type != bcCodePDF417 && c.type != bcCodeQR) EXPECT_EQ(form.cbParity()->isEnabled(), c.type == bcCodeInter25);
      QTest::mouseClick(form.OkButton(), Qt::LeftButton);
      ASSERT_EQ(form.result(), QDialog::Accepted);
      const TBarcodeValues& out = form.Values();
      // Code 39 given a check character comes back without one, and EAN-13 given none comes back
      // with one.
      EXPECT_EQ(out.Parity, c.check == kept ? parity : c.check == with);
      const bool postnet = c.type == bcCodePostnet, dispatch = c.type == bcCodeCYM;
      // Untouched, the height must return as the 12.5 it was given. Taken through dots it would be
      // 100 × 25.4 / 203 = 12.51.
      EXPECT_EQ(out.HeightMm, postnet ? 3.5 : dispatch ? 18.7 : 12.5);
      EXPECT_EQ(out.BarNarrow, postnet || dispatch ? 5 : 3);
      // POSTNET ends up at 1:2 of its five dots, Dispatch at 5:12, and the others keep their 9.
      EXPECT_EQ(out.BarWide, postnet ? 10 : dispatch ? 12 : 9);
      EXPECT_EQ(out.ShowText, !postnet);
      EXPECT_EQ(std::pair(out.StartSign, out.EndSign), std::pair(v.StartSign, v.EndSign));
      EXPECT_EQ(std::tuple(out.PDFBaseWidth, out.PDFBaseHeight, out.PDF417Rols, out.PDF417Cels, out.PDF417ECClevel,
                           out.PDF417Trunct),
                std::tuple(3, 9, 12, 5, 4, true));
      EXPECT_EQ(std::tuple(out.QRcodeElement, out.QRModel, out.QRLanguage, out.QRErrLevel, out.QRMaskNo,
                           out.QRDataInputModel),
                std::tuple(5, 1, 1, QStringLiteral("H"), QStringLiteral("3"), QLatin1Char('M')));
      EXPECT_EQ(std::tuple(out.LabelPos, out.LabelAlign, out.LabelDistance), std::tuple(1, 2, 1.5));
      // Italic was never set above, so it has to stay at its default, off. The same goes for
      // LabelWithPrn below.
      EXPECT_EQ(std::tuple(out.FontName, out.FontSize, out.Bold, out.Italic, out.Underline),
                std::tuple(face, 14, true, false, true));
      EXPECT_EQ(std::tuple(out.UsePrnFont, out.PrnFontIdx, out.LabelWithPrn), std::tuple(1, 4, false));
      EXPECT_EQ(out.Text, v.Text);
      EXPECT_EQ(out.Data, v.Data);
    }
  }
}

// The Interleaved 2 of 5 check digit survives the dialog into the printed symbol.
TEST_F(BarcodeDialogFixture, AnInterleavedCheckDigitSurvivesTheDialog) {
  barcode->SetBarCodeType(bcCodeInter25);
  barcode->SetText(QStringLiteral("123456"));
  barcode->SetParity(true);
  auto form = Open();
  // Entry 0 is without and entry 1 with the check digit.
  EXPECT_EQ(form->cbParity()->currentIndex(), 1);
  EXPECT_TRUE(form->cbParity()->isEnabled());
  ASSERT_TRUE(Ok(*form));
  EXPECT_TRUE(barcode->Parity());
  // Choosing the symbology anew still starts without the check digit.
  form = Open();
  // Passing through Code 39 makes the return to Interleaved 2 of 5 a real change of symbology,
  // which resets the list, unlike opening the dialog on a stored value.
  Choose(*form, bcCode39);
  Choose(*form, bcCodeInter25);
  EXPECT_EQ(form->cbParity()->currentIndex(), 0);
}

TEST_F(BarcodeDialogFixture, TheSymbologyChangeFitsTheDataAndShowsItsPageAndHint) {
  auto form = Open();
  EXPECT_EQ(form->MemoFix()->toPlainText(), "AB12");
  EXPECT_EQ(form->LabelComment()->text(), Msg("Common", "message5"));
  Choose(*form, bcCodeEAN13);
  // The two letters become zeros, the digits stay in place and zeros fill up to the twelve digits
  // EAN-13 takes without its check digit: AB12 gives 0012 and eight more zeros.
  EXPECT_EQ(form->MemoFix()->toPlainText(), "001200000000");
  // This field shows the sample data of the new symbology, not the fitted text.
  EXPECT_EQ(form->EditData()->text(), "012345678901");
  EXPECT_EQ(form->cbParity()->currentIndex(), 1);
  EXPECT_FALSE(form->cbParity()->isEnabled());
  EXPECT_FALSE(form->ComboBoxTextPosition()->isEnabled()) << "EAN/UPC place their own digits";
  EXPECT_EQ(form->LabelBarCodeComment()->text(), Msg("All", "tishi2") + Msg("Common", "message11"));
  Choose(*form, bcCodePDF417);
  // Pages 1 and 2 of the option notebook belong to PDF417 and QR Code.
  EXPECT_EQ(form->NotebookOption()->currentIndex(), 1);
  EXPECT_EQ(form->MemoFix()->toPlainText(), "001200000000") << "2D symbols take the text as it is";
  EXPECT_FALSE(form->RadioGroupText()->isEnabled());
  Choose(*form, bcCodeQR);
  EXPECT_EQ(form->NotebookOption()->currentIndex(), 2);
  Choose(*form, bcCodeUCCEAN128);
  EXPECT_EQ(form->LabelComment()->text(), Msg("Common", "message29"));
  // isVisibleTo asks whether the list would show if the form did, so the answer doesn't depend on
  // the window itself.
  EXPECT_TRUE(form->ComboBoxCode128()->isVisibleTo(form.get()));
  Choose(*form, bcCodeInter25);
  EXPECT_TRUE(form->cbParity()->isEnabled()) << "the one free check list";
  EXPECT_EQ(form->cbParity()->currentIndex(), 0);
}

TEST_F(BarcodeDialogFixture, TypingKeepsToWhatTheSymbologyHolds) {
  barcode->SetBarCodeType(bcCodeEAN13);
  auto form = Open();
  QPlainTextEdit* memo = form->MemoFix();
  // Eleven digits leave room for one more: of the keys typed below, x is refused, 2 becomes the
  // twelfth digit and 3 no longer fits.
  memo->setPlainText(QStringLiteral("12345678901"));
  memo->setFocus();
  // setPlainText leaves the cursor at the start, where the typed characters would otherwise go.
  memo->moveCursor(QTextCursor::End);
  QTest::keyClicks(memo, QStringLiteral("x23"));
  EXPECT_EQ(memo->toPlainText(), "123456789012") << "no letter, and no thirteenth digit";
  // Editing keys must still work when the field is full, or the user could not correct it.
  QTest::keyClick(memo, Qt::Key_Backspace);
  EXPECT_EQ(memo->toPlainText(), "12345678901");
  Choose(*form, bcCode39);
  memo->moveCursor(QTextCursor::End);
  // Code 39 has no lower-case letters, so only the hyphen and the B arrive.
  QTest::keyClicks(memo, QStringLiteral("a-B"));
  EXPECT_EQ(memo->toPlainText(), "12345678901-B");
  memo->selectAll();
  QTest::keyClick(memo, Qt::Key_Delete);
  EXPECT_FALSE(form->OkButton()->isEnabled()) << "no data, no OK";
}

TEST_F(BarcodeDialogFixture, TwoDimensionalPagesStoreTheirValues) {
  barcode->SetBarCodeType(bcCodePDF417);
  barcode->SetData(QStringLiteral("Hello"));
  // The smallest and largest number of rows in PDF417. findText matches whole entries by default,
  // so 3 doesn't find 13 or 30.
  for (const char* rows : {"3", "90"}) {
    auto form = Open();
    form->ComboBoxRow()->setCurrentIndex(form->ComboBoxRow()->findText(rows));
    ASSERT_TRUE(Ok(*form));
    // Looks at the dialog's own values, not at what the barcode made of them.
    EXPECT_EQ(form->Values().PDF417Rols, QString(rows).toInt());
  }
  struct Mask {
    const char* entry;
    // The automatic choice is stored as the letter A, a fixed mask as its digit.
    const char* stored;
  } masks[] = {{"Auto", "A"}, {"5", "5"}, {"0", "0"}};
  barcode->SetBarCodeType(bcCodeQR);
  for (const Mask& m : masks) {
    auto form = Open();
    form->cbQRMask()->setCurrentIndex(form->cbQRMask()->findText(m.entry));
    ASSERT_TRUE(Ok(*form));
    EXPECT_EQ(barcode->QRMaskNo(), m.stored);
    EXPECT_EQ(Open()->cbQRMask()->currentText(), m.entry) << "and opens on it again";
  }
}

TEST_F(BarcodeDialogFixture, DataThatDoesNotSuitIsRefusedOnTheDataPage) {
  barcode->SetBarCodeType(bcCodeEAN8);
  barcode->SetText(QStringLiteral("1234567"));
  auto form = Open();
  // Setting the text in code gets past the length rule for typing, so the check on OK meets three
  // digits where EAN-8 needs seven.
  form->MemoFix()->setPlainText(QStringLiteral("123"));
  EXPECT_EQ(form->PageControl1()->currentIndex(), 0);
  // Has to exist before the click, because the refusal opens a modal message that would otherwise
  // wait for a user. It also records the text.
  TModalAnswers answers;
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  ASSERT_EQ(answers.texts.size(), 1);
  EXPECT_EQ(answers.texts[0], Msg("BarcodePropFormInside", "message3") + "\n\n" + Msg("All", "tishi2") +
                                  Msg("All", "message5"));
  // The comparison above uses Msg on both sides and would hold for a wrong entry too, so this
  // looks at the wording itself.
  EXPECT_TRUE(answers.texts[0].contains("length")) << "the English length message";
  EXPECT_NE(form->result(), QDialog::Accepted);
  // The dialog turns from the first page to the data page and puts the focus where the mistake is.
  EXPECT_EQ(form->PageControl1()->currentIndex(), 1);
  EXPECT_EQ(form->focusWidget(), form->MemoFix());
  EXPECT_EQ(barcode->Text(), "1234567");
}

TEST_F(BarcodeDialogFixture, ARefusedPdf417LevelKeepsTheNewColumnsAndRestoresTheRest) {
  barcode->SetBarCodeType(bcCodePDF417);
  barcode->SetData(QStringLiteral("1234567890"));
  // Five rows of three columns hold 15 codewords. Level 2 uses 2^3 = 8 of them for correction,
  // which leaves seven for the length and the data, so the starting state is valid.
  barcode->SetPDF417Rols(5);
  barcode->SetPDF417Cels(3);
  barcode->SetPDF417ECClevel(2);
  ASSERT_EQ(barcode->ErrFlag(), 0);
  TBarcodeValues v = BarcodeValuesOf(*barcode);
  v.PDF417Cels = 4;
  v.PDF417ECClevel = 8;  // 512 correction codewords cannot fit 5 rows of 4 columns
  v.PDF417Trunct = true;
  v.Data = QStringLiteral("other data");
  // Called without the dialog, because the order in which values are applied is what counts here.
  // The columns go in before the level, so they survive its refusal, while level, truncation and
  // data end up with their old values.
  ApplyBarcodeValues(*doc, *barcode, v);
  EXPECT_EQ(barcode->ErrFlag(), 1);
  EXPECT_EQ(barcode->PDF417Cels(), 4);
  EXPECT_EQ(barcode->PDF417ECClevel(), 2);
  EXPECT_FALSE(barcode->PDF417Trunct());
  EXPECT_EQ(barcode->Data(), "1234567890");
}

TEST_F(BarcodeDialogFixture, LineAndFontControls) {
  auto form = Open();
  // The printer's own line leaves no choice of place: the position is locked, the alignment goes
  // to entry 1 and the distance to zero.
  form->RadioDefPrnFont()->setChecked(true);
  EXPECT_FALSE(form->ComboBoxTextPosition()->isEnabled());
  EXPECT_EQ(form->ComboBoxTextAlign()->currentIndex(), 1);
  EXPECT_EQ(form->OASpinConfEditDistance()->text(), "0.0");
  // Text that is not a number falls back to size 8, which is then stored as the font size.
  form->ComboBoxFontSize()->setEditText(QStringLiteral("x"));
  EXPECT_EQ(form->ComboBoxFontSize()->currentText(), "8");
  ASSERT_TRUE(Ok(*form));
  EXPECT_TRUE(barcode->LabelWithPrn());
  EXPECT_EQ(barcode->TextFont().Size, 8);
  form = Open();
  EXPECT_TRUE(form->RadioDefPrnFont()->isChecked());
  EXPECT_EQ(form->ComboBoxPrnFont()->currentText(), "Font2");
  form->RadioPrnFont()->setChecked(true);
  // Fonts are stored counting from one, so entry 3 becomes 4 below.
  form->ComboBoxPrnFont()->setCurrentIndex(3);
  // Turning the line off disables its settings but doesn't clear them: the printer font chosen
  // above is still stored.
  form->LineButton(0)->setChecked(true);
  EXPECT_FALSE(form->ComboBoxFonts()->isEnabled()) << "no line, no line settings";
  ASSERT_TRUE(Ok(*form));
  EXPECT_FALSE(barcode->LabelWithPrn());
  EXPECT_EQ(barcode->UsePrnFont(), 1);
  EXPECT_EQ(barcode->PrnFontIdx(), 4);
  EXPECT_FALSE(barcode->ShowText());
}

TEST_F(BarcodeDialogFixture, FiveSymbologiesOpenWithTheLinePlacementGreyed) {
  // Both printer fonts are switched off first, since they restrict the placement themselves and
  // would hide the effect of the symbology.
  barcode->SetLabelWithPrn(false);
  barcode->SetUsePrnFont(0);
  // The flag tells whether the placement controls are greyed when the dialog opens on this
  // symbology.
  const std::pair<TBarCodeType, bool> cases[] = {{bcCode39Ex, true},   {bcCodeUPCE, true}, {bcCodeUccEan, true},
                                                 {bcCodeCYM, true},    {bcCodeQR, true},   {bcCode128, false},
                                                 {bcCode39, false}};
  for (auto [type, greyed] : cases) {
    SCOPED_TRACE(type);
    barcode->SetBarCodeType(type);
    barcode->SetShowText(true);  // a QR Code drops its line
    auto form = Open();
    EXPECT_TRUE(form->ComboBoxFonts()->isEnabled() || type == bcCodeQR) << "the line itself stays open";
    for (QWidget* w : std::initializer_list<QWidget*>{form->ComboBoxTextPosition(), form->ComboBoxTextAlign(),
                                                     form->OASpinConfEditDistance()})
      EXPECT_EQ(w->isEnabled(), !greyed) << w->objectName().toStdString();
  }
  // Choosing the symbology again opens what it allows.
  barcode->SetBarCodeType(bcCode39Ex);
  barcode->SetShowText(true);
  auto form = Open();
  // The row clicked is the one already selected. Even so the click opens the controls that were
  // greyed on opening.
  Choose(*form, bcCode39Ex);
  EXPECT_TRUE(form->ComboBoxTextPosition()->isEnabled());
  EXPECT_TRUE(form->OASpinConfEditDistance()->isEnabled());
}

TEST_F(BarcodeDialogFixture, BindingToAVariableAndTheFieldEnteredAtThePrinter) {
  // The first counter is given the name Counter1, which the barcode must store as its binding.
  doc->Variables().AddVariable(vkCounter);
  doc->Variables().Counters[0].CurrentValue = QStringLiteral("42");
  auto form = Open();
  // The entries follow the numbering of the variable kinds, so a kind serves directly as an index.
  form->ComboBoxData()->setCurrentIndex(vkCounter);
  EXPECT_EQ(form->Variables()->List(vkCounter)->count(), 1);
  EXPECT_EQ(form->Variables()->Preview(vkCounter)->text(), "42");
  ASSERT_TRUE(Ok(*form));
  EXPECT_EQ(barcode->VarType(), vkCounter);
  EXPECT_EQ(barcode->VarName(), "Counter1");
  EXPECT_EQ(barcode->Text(), "42");
  form = Open();
  EXPECT_EQ(form->ComboBoxData()->currentIndex(), vkCounter);
  form->ComboBoxData()->setCurrentIndex(vkPrinterPrompt);
  ASSERT_TRUE(Ok(*form));
  // A field entered at the printer has no value yet, so question marks stand in for it, and the
  // earlier binding to Counter1 must be gone.
  EXPECT_EQ(barcode->Text(), "???????????");
  EXPECT_EQ(barcode->PrnVarFlag(), 1);
  EXPECT_TRUE(barcode->VarName().isEmpty());
}

TEST_F(BarcodeDialogFixture, TheBarcodeToolOpensTheDialogFirst) {
  const int before = doc->UndoManager().UndoCount();
  const size_t objects = doc->Objects().Count();
  doc->SetCurrentTool(tlBarCode);
  {
    // Answers the dialog that CreateObject opens and waits for. The block ends its life before the
    // second attempt sets up answers of its own.
    TModalAnswers answers;
    answers.onDialog = [](QDialog* d) { d->reject(); };
    // Start and end are the same point, as for a click without dragging.
    EXPECT_EQ(doc->CreateObject(QPoint(30, 40), QPoint(30, 40)), nullptr);
  }
  EXPECT_EQ(doc->Objects().Count(), objects) << "cancel creates nothing";
  EXPECT_EQ(doc->UndoManager().UndoCount(), before);
  // Chosen again, so the second attempt doesn't depend on whether a cancelled one keeps the tool.
  doc->SetCurrentTool(tlBarCode);
  TOAControl* made = nullptr;
  {
    TModalAnswers answers;
    answers.onDialog = [](QDialog* d) {
      auto* form = qobject_cast<TBarcodePropForm*>(d);
      // A failed ASSERT inside the lambda leaves only the lambda, not the test.
      ASSERT_TRUE(form);
      QListWidget* list = form->ListBoxBarcodeType();
      // The symbology comes before the data, because changing it refits the text already in the
      // field.
      list->setCurrentRow(bcCodeEAN8);
      form->MemoFix()->setPlainText(QStringLiteral("7654321"));
      form->OkButton()->click();
    };
    made = doc->CreateObject(QPoint(30, 40), QPoint(30, 40));
  }
  auto* created = dynamic_cast<TOABarCode*>(made);
  // The cast gives null both for no object and for one of another class, so this covers either
  // failure.
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->BarCodeType(), bcCodeEAN8);
  EXPECT_EQ(created->Text(), "7654321");
  // The values from the dialog belong to the creation: one undo step removes the barcode, with no
  // separate record for its properties.
  EXPECT_EQ(doc->UndoManager().UndoCount(), before + 1) << "a creation record";
  EXPECT_EQ(doc->UndoManager().PeekUndo()->Operation, opCreated);
}

}  // namespace
}  // namespace stikora
