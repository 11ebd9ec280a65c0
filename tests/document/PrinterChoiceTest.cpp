// The document's printer choice: a confirmed settings dialog, the model menu and the
// resolution follow-up that lays texts and barcodes out for the model's printer.
#include <gtest/gtest.h>

#include "app/ui/DocumentCommands.h"
#include "base/Language.h"
#include "barcode/OABarCode.h"
#include "document/DocumentMessages.h"
#include "document/LabelDocument.h"
#include "document/PrinterChoice.h"
#include "document/ProgramDefaults.h"
#include "DocumentFakes.h"
#include "objects/OAText.h"

namespace stikora {
namespace {

struct PrinterChoiceFixture : ::testing::Test {
  int language = LanguageIndex();
  test::TFakeShell shell;
  test::TFakeView view;
  std::unique_ptr<TLabelDocument> doc;
  TOAText* text = nullptr;
  TOABarCode* barcode = nullptr;

  void SetUp() override {
    SetLanguageIndex(99);  // no language file: the built-in texts
    ProgramDefaults() = TProgramDefaults();
    view.client = QSize(800, 600);
    doc = std::make_unique<TLabelDocument>(&shell, &view, nullptr);
    doc->NewFromDefaults(QStringLiteral("Label1"));
    text = static_cast<TOAText*>(doc->AddObject(std::make_unique<TOAText>(&doc->Objects())));
    barcode = static_cast<TOABarCode*>(doc->AddObject(std::make_unique<TOABarCode>(&doc->Objects())));
    text->SetPrnDPI(203);
    barcode->SetPrnDPI(203);
    doc->SetModified(false);
  }
  void TearDown() override { SetLanguageIndex(language); }
  static TPrinterSetting AtDpi(int index, int kind = 5) {
    TPrinterSetting s;
    s.ApplyDefaults();
    s.SetDpiIndex(index);
    s.SetPortKind(kind);
    return s;
  }
};

TEST_F(PrinterChoiceFixture, AConfirmedChoiceGoesEverywhereItBelongs) {
  TPrinterChoice choice{3, AtDpi(1, 99), doc->HeaderBlock()};
  choice.Header.SetPrintPositionAdjust(60);
  ApplyPrinterChoice(*doc, choice);
  EXPECT_EQ(doc->PrinterModel(), 3);
  EXPECT_EQ(doc->PrinterSetting(), choice.Setting);
  EXPECT_EQ(doc->PrintPositionAdjust(), 60);
  const TProgramDefaults& d = ProgramDefaults();
  EXPECT_EQ(d.Setting, choice.Setting) << "the program-wide current setting";
  EXPECT_EQ(d.ModelSettings[2], choice.Setting) << "stored at position code - 1";
  EXPECT_EQ(d.Header, choice.Header);
  EXPECT_EQ(d.CurrentDpiIndex, 1);
  EXPECT_EQ(text->PrnDPI(), 300);
  EXPECT_EQ(barcode->PrnDPI(), 300);
  EXPECT_TRUE(doc->Modified());
  EXPECT_EQ(shell.status[2], QStringLiteral("Port:Driver"));
}

TEST_F(PrinterChoiceFixture, TheModelMenuTakesTheModelsSettingAndResolution) {
  ProgramDefaults().ModelSettings[2] = AtDpi(1, 7);  // model 3: 300 dpi on COM3
  ProgramDefaults().ModelSettings[8] = AtDpi(0, 6);  // model 9: 203 dpi on COM2
  // As the main window sends them: note the resolution, change the model, check.
  auto chooseModel = [&](int code) {
    EXPECT_TRUE(PerformDocumentCommand(*doc, dmResolutionNote));
    EXPECT_TRUE(PerformDocumentCommand(*doc, dmSetPrinterModel, 0x100 | code));  // the low byte counts
    EXPECT_TRUE(PerformDocumentCommand(*doc, dmResolutionCheck));
  };
  chooseModel(3);
  EXPECT_EQ(doc->PrinterModel(), 3);
  EXPECT_EQ(ProgramDefaults().PrinterModel, 3);
  EXPECT_EQ(doc->PrinterSetting().PortKind(), 7);
  EXPECT_EQ(text->PrnDPI(), 300);
  EXPECT_EQ(barcode->PrnDPI(), 300);
  EXPECT_TRUE(doc->Modified());
  EXPECT_EQ(shell.states.printerModel, 3);

  chooseModel(9);
  EXPECT_EQ(doc->PrinterSetting().PortKind(), 6);
  EXPECT_EQ(text->PrnDPI(), 203);

  // A model at the resolution already in force leaves the objects alone.
  text->SetPrnDPI(300);  // as a label read from a file may have it
  ProgramDefaults().ModelSettings[0] = AtDpi(0);
  chooseModel(1);
  EXPECT_EQ(text->PrnDPI(), 300);
}

}  // namespace
}  // namespace stikora
