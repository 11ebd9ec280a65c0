// The print dialog's three layouts and how it reads its fields.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/ui/DocumentCommands.h"
#include "base/Language.h"
#include "base/ui/Translate.h"
#include "data/VariableKind.h"
#include "printing/ports/PortIO.h"
#include "printing/ui/FormPrint.h"
#include "PrintJobSupport.h"

namespace stikora {
namespace {

// Builds the dialog directly to check its layout, its reading of fields and its translations, then
// runs the document's print commands with their output sent to a temporary file. The file target
// in PortIO() and the language index outlive a single test, so tests that change them put them
// back. The dialog tests need no document; the command tests take theirs from the fixture.
TEST(FormPrint, LayoutFollowsVariablesAndDatabase) {
  struct Case {
    bool variables, database;
    bool start, copies, counter, quantity;
  } cases[] = {
      {false, false, false, false, false, false},
      {true, false, false, true, true, false},
      {true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variables << c.database);
    TFormPrint dialog(c.variables, c.database, {QStringLiteral("Qty")});
    // The dialog is not shown here, so isVisible() would be false for every field; isHidden()
    // still tells which ones the layout hid explicitly.
    EXPECT_FALSE(dialog.edN()->isHidden());
    EXPECT_FALSE(dialog.SaveBox()->isHidden());  // in every layout
    EXPECT_EQ(!dialog.edS()->isHidden(), c.start);
    EXPECT_EQ(!dialog.edSame()->isHidden(), c.copies);
    EXPECT_EQ(!dialog.Total()->isHidden(), c.copies);
    EXPECT_EQ(!dialog.CounterBox()->isHidden(), c.counter);
    EXPECT_EQ(!dialog.QuantityBox()->isHidden(), c.quantity);
  }
}

TEST(FormPrint, ReadsTheJobParameters) {
  TFormPrint dialog(true, true, {QStringLiteral("Name"), QStringLiteral("Qty")});
  dialog.edN()->setText(QStringLiteral("4"));
  dialog.edSame()->setText(QStringLiteral("3"));
  // The total follows the edits without a call to ReadParams: 4 numbers times 3 copies give 12.
  EXPECT_EQ(dialog.Total()->text(), "12");
  dialog.CounterBox()->setChecked(true);
  // The same params object is read into three times, so ReadParams has to overwrite what an
  // earlier read left, such as N going from 4 to 1.
  TPrintJobParams p;
  dialog.ReadParams(p);
  EXPECT_EQ(p.N, 4);
  EXPECT_EQ(p.M, 3);
  EXPECT_EQ(p.CounterEveryLabel, 99);
  EXPECT_FALSE(p.CopiesFieldDisabled);

  // Copies from a field disable the copies box; a bad N becomes 1.
  dialog.QuantityBox()->setChecked(true);
  EXPECT_FALSE(dialog.edSame()->isEnabled());
  dialog.edN()->setText(QStringLiteral("-2"));
  dialog.ReadParams(p);
  EXPECT_EQ(p.N, 1);
  EXPECT_TRUE(p.CopiesFieldDisabled);
  // No field was picked in the list, so the first one passed to the constructor is taken.
  EXPECT_EQ(p.QuantityField, "Name");

  // A copies value that is no whole number is reported and becomes 1.
  dialog.QuantityBox()->setChecked(false);
  dialog.edSame()->setText(QStringLiteral("x"));
  bool told = false;
  // Queued before ReadParams because the message box blocks inside that call; its own event loop
  // runs the timer, which closes the box. Without it the test would hang there.
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      told = true;
      box->accept();
    }
  });
  dialog.ReadParams(p);
  EXPECT_TRUE(told);
  EXPECT_EQ(p.M, 1);
}

TEST(FormPrint, EveryTextHasItsTranslations) {
  TFormPrint dialog(true, true, {QStringLiteral("Qty")});
  for (const char* language : {"Simplified", "Traditional", "English", "Portuguese"}) {
    SCOPED_TRACE(language);
    // Comparing with an empty list makes a failure print the texts that lack a translation.
    const QString file = QStringLiteral(STIKORA_SOURCE_DIR "/share/stikora/Language/") + language + ".lan";
    EXPECT_EQ(UntranslatedTexts(&dialog, file, QStringLiteral("PrintForm")), QStringList());
  }
  // Shown, it speaks the interface language.
  const int before = LanguageIndex();
  // Set before show(), as the texts are expected in this language once the dialog is shown.
  SetLanguageIndex(1);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Print");
  EXPECT_EQ(dialog.SaveBox()->text(), "Save to file");
  dialog.hide();
  SetLanguageIndex(before);
}

// Adds nothing to the fixture, but GoogleTest does not allow TEST and TEST_F in one suite, so the
// tests that need a document get a suite name of their own.
struct PrintCommand : test::CommandFixture {};

TEST_F(PrintCommand, PrintOnceWritesTheFormThroughThePortLayer) {
  auto& t = Add<TOAText>();
  t.SetUsePrnFont(1);
  t.SetText(QStringLiteral("T"));
  t.SetBounds(0, 0, 40, 20);
  QTemporaryDir dir;
  TPrintToFile file;
  file.Enabled = file.SaveBoxChecked = true;
  file.FileName = dir.filePath(QStringLiteral("out.txt"));
  PortIO().SetPrintToFile(file);
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmPrintOnce));
  // Reset before the ASSERT below, which would leave the test early and keep later jobs going to
  // this file.
  PortIO().SetPrintToFile(TPrintToFile());
  QFile out(file.FileName);
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(test::Outline(out.readAll()), QStringList({"H", "B", "A0,0:T", "P1"}));

  // An empty label is refused with its message.
  test::NotingPrompt prompt;
  TLabelDocument empty(nullptr, nullptr, &prompt);
  empty.NewFromDefaults(QStringLiteral("Empty"));
  // The command returns true for a refused label too, so the refusal shows only in the prompt's
  // message.
  EXPECT_TRUE(PerformDocumentCommand(empty, dmPrint, 0));
  ASSERT_EQ(prompt.messages.size(), 1);
  EXPECT_TRUE(prompt.messages[0].startsWith(test::FailureCaption()));
}

// A job that moves the counters leaves the label to be saved; one that does not, leaves it as it was.
TEST_F(PrintCommand, ALabelWhoseCountersMovedNeedsSaving) {
  auto& t = Add<TOAText>();
  t.SetUsePrnFont(1);
  t.SetBounds(0, 0, 40, 20);
  QTemporaryDir dir;
  TPrintToFile file;
  file.Enabled = file.SaveBoxChecked = true;
  file.FileName = dir.filePath(QStringLiteral("out.txt"));
  PortIO().SetPrintToFile(file);
  // Cleared after the label is set up, so that a set flag later can only come from the print.
  doc->SetModified(false);
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmPrint, 0));
  EXPECT_FALSE(doc->Modified());

  doc->Variables().AddVariable(vkCounter);
  t.SetVarType(vkCounter);
  t.SetVarName(doc->Variables().Counters[0].Name);
  // Cleared again because the counter and its binding were edited since; otherwise the last check
  // could pass without the job moving anything.
  doc->SetModified(false);
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmPrint, 0));
  PortIO().SetPrintToFile(TPrintToFile());
  // One label was printed, so the counter took one step, from 0 to 1.
  EXPECT_EQ(doc->Variables().Counters[0].CurrentValue, "1");
  EXPECT_TRUE(doc->Modified());
}

}  // namespace
}  // namespace stikora
