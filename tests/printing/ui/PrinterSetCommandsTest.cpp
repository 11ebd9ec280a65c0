// The printer settings command of a document: the dialog opens on the document's choice and
// the document takes the choice only when it is confirmed.
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/ui/DocumentCommands.h"
#include "base/Language.h"
#include "document/DocumentMessages.h"
#include "document/LabelDocument.h"
#include "document/ProgramDefaults.h"
#include "printing/ui/FormPrinterSet.h"

namespace stikora {
namespace {

// Acts on the settings dialog once it is shown.
void WhenShown(std::function<void(TFormPrinterSet&)> act) {
  QTimer::singleShot(0, [act] {
    if (auto* dialog = dynamic_cast<TFormPrinterSet*>(QApplication::activeModalWidget())) act(*dialog);
  });
}

struct PrinterSettingsCommand : ::testing::Test {
  void SetUp() override {
    SetLanguageIndex(99);
    ProgramDefaults() = TProgramDefaults();
    doc.NewFromDefaults(QStringLiteral("Label1"));
  }
  void TearDown() override { SetLanguageIndex(language); }
  int language = LanguageIndex();
  TLabelDocument doc{nullptr, nullptr, nullptr};
};

// A model whose setting the dialog does not edit: the dialog shows the model by its name and
// starts from the default setting, but only on its own copy. Cancel leaves the label exactly as
// it was; OK keeps the label's model and confirms what the dialog showed.
TEST_F(PrinterSettingsCommand, AModelTheDialogDoesNotEditIsPrefilledOnTheDialogsCopyOnly) {
  TPrinterSetting s = doc.PrinterSetting();
  s.SetPortKind(8);
  s.SetDensity(2);
  doc.SetPrinterSetting(s);
  doc.SetPrinterModel(9);
  doc.SetModified(false);
  const TPrinterSetting programSetting = ProgramDefaults().Setting;
  QString shownName;
  int shownDensity = -1;
  int shownPort = -1;
  WhenShown([&](TFormPrinterSet& dialog) {
    shownName = dialog.ModelBox()->currentText();
    shownDensity = dialog.DensityBox()->currentIndex();
    shownPort = dialog.Choice().Setting.PortKind();
    dialog.reject();
  });
  EXPECT_TRUE(PerformDocumentCommand(doc, dmPrinterSettings));
  EXPECT_EQ(shownName, "KRN-E3");
  EXPECT_EQ(shownDensity, 11);
  EXPECT_EQ(shownPort, 5);
  EXPECT_EQ(doc.PrinterModel(), 9) << "cancelled";
  EXPECT_EQ(doc.PrinterSetting(), s) << "cancelled";
  EXPECT_FALSE(doc.Modified()) << "cancelled";
  EXPECT_EQ(ProgramDefaults().Setting, programSetting) << "cancelled";

  WhenShown([](TFormPrinterSet& dialog) { dialog.accept(); });
  EXPECT_TRUE(PerformDocumentCommand(doc, dmPrinterSettings));
  EXPECT_EQ(doc.PrinterModel(), 9);
  EXPECT_EQ(doc.PrinterSetting().Density(), 11);
  EXPECT_EQ(doc.PrinterSetting().PortKind(), 5);
  EXPECT_TRUE(doc.Modified());
}

TEST_F(PrinterSettingsCommand, AConfirmedDialogChangesTheDocument) {
  doc.SetPrinterModel(3);
  doc.SetModified(false);
  WhenShown([](TFormPrinterSet& dialog) {
    dialog.DensityBox()->setCurrentIndex(14);
    dialog.accept();
  });
  EXPECT_TRUE(PerformDocumentCommand(doc, dmPrinterSettings));
  EXPECT_EQ(doc.PrinterModel(), 3);
  EXPECT_EQ(doc.PrinterSetting().Density(), 14);
  EXPECT_EQ(doc.PrinterSetting().DpiIndex(), 1) << "model 3 prints at 300 dpi";
  EXPECT_EQ(ProgramDefaults().Setting, doc.PrinterSetting());
  EXPECT_TRUE(doc.Modified());
}

// OK without touching the model box keeps the label's model; choosing the box's entry takes it.
TEST_F(PrinterSettingsCommand, TheLabelsModelIsShownByNameAndKept) {
  doc.SetPrinterModel(2);
  QString shown;
  WhenShown([&](TFormPrinterSet& dialog) {
    shown = dialog.ModelBox()->currentText();
    dialog.accept();
  });
  EXPECT_TRUE(PerformDocumentCommand(doc, dmPrinterSettings));
  EXPECT_EQ(shown, "KRN-B2");
  EXPECT_EQ(doc.PrinterModel(), 2);
  WhenShown([](TFormPrinterSet& dialog) {
    dialog.ModelBox()->setCurrentIndex(dialog.ModelBox()->findText(QStringLiteral("KRN-A1")));
    dialog.accept();
  });
  EXPECT_TRUE(PerformDocumentCommand(doc, dmPrinterSettings));
  EXPECT_EQ(doc.PrinterModel(), 12);
}

}  // namespace
}  // namespace stikora
