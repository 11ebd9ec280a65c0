/*
 * Checks page setup on three levels: the panel of fields, the dialog around it, and the command
 * that runs the dialog on a document. Pages hold sizes in tenths of a millimetre while the fields
 * show millimetres with one decimal, so most checks go from typed text to stored number or back.
 * Load() fills the fields from a page and Read() builds a page from them; the dialog offers its
 * page and a fitting zoom once it is accepted. The command then applies both to the document and
 * updates the program defaults.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/ui/DocumentCommands.h"
#include "app/ui/FormPage.h"
#include "app/ui/PageFields.h"
#include "app/ui/PagePreview.h"
#include "base/ui/OASpinConfEdit.h"
#include "document/DocumentMessages.h"
#include "document/LabelDocument.h"
#include "document/ProgramDefaults.h"
#include "document/Zoom.h"
#include "document/DocumentFakes.h"
#include "support/WidgetDriving.h"

namespace stikora {
namespace {

using F = TPageFields;

// Makes a page whose paper just holds the labels without gaps: Page(400, 300, 2, 3) has a paper of
// 800 by 900. Gaps set afterwards are not added to the paper size.
TPageSetup Page(int labelW, int labelH, int columns = 1, int rows = 1) {
  TPageSetup page;
  page.PaperWidth = static_cast<std::uint16_t>(labelW * columns);
  page.PaperHeight = static_cast<std::uint16_t>(labelH * rows);
  page.LabelWidth = static_cast<std::uint16_t>(labelW);
  page.LabelHeight = static_cast<std::uint16_t>(labelH);
  page.Columns = static_cast<std::uint16_t>(columns);
  page.Rows = static_cast<std::uint16_t>(rows);
  return page;
}

QString Text(const TPageFields& f, F::TField field) { return f.Field(field)->text(); }

TEST(PageFields, AutomaticPaperSizeFollowsTheLabelsAsTheUserTypes) {
  TPageFields fields(10.0);
  fields.Load(Page(500, 400));
  ASSERT_TRUE(test::ShowActive(fields));
  // A margin other than zero is typed first, so that its reset by the automatic paper size can be
  // seen.
  test::Retype(fields.Field(F::pfTopMargin), QStringLiteral("3.0"));
  fields.AutoPaperSize()->click();
  // The paper fields come first in the enumeration, so the indexes below kPaperFields are exactly
  // the ones to be disabled.
  for (int i = 0; i < F::kPaperFields; ++i) EXPECT_FALSE(fields.Field(F::TField(i))->isEnabled()) << i;
  test::Retype(fields.Field(F::pfLabelWidth), QStringLiteral("40.0"));
  test::Retype(fields.Field(F::pfLabelHeight), QStringLiteral("30.0"));
  test::Retype(fields.Field(F::pfColumns), QStringLiteral("2"));
  test::Retype(fields.Field(F::pfRows), QStringLiteral("3"));
  test::Retype(fields.Field(F::pfColumnGap), QStringLiteral("2.0"));
  test::Retype(fields.Field(F::pfRowGap), QStringLiteral("1.5"));
  // Width: 2 labels of 40.0 and the one gap of 2.0 between them make 82.0. Height counts a gap for
  // each row: 3 times 30.0 plus 3 times 1.5 makes 94.5.
  EXPECT_EQ(Text(fields, F::pfPaperWidth), QStringLiteral("82.0"));
  EXPECT_EQ(Text(fields, F::pfPaperHeight), QStringLiteral("94.5"));
  for (F::TField m : {F::pfTopMargin, F::pfBottomMargin, F::pfLeftMargin, F::pfRightMargin})
    EXPECT_EQ(Text(fields, m), QStringLiteral("0.0"));
  // Read() fills in a copy of the page it is given, here a default one, so the values checked
  // below come from the fields.
  const TPageSetup page = fields.Read(TPageSetup());
  EXPECT_EQ(page.PaperWidth, 820);
  EXPECT_EQ(page.PaperHeight, 945);
  EXPECT_EQ(page.AutoPaperSize, 1);
  // The picture shows the six labels, and the information line the new sizes.
  EXPECT_EQ(fields.Preview()->LabelRects().size(), 6);
  EXPECT_TRUE(fields.Information()->text().contains(QStringLiteral("82.0"))) << fields.Information()->text();
  // Turned off, the paper fields can be edited again.
  fields.AutoPaperSize()->click();
  EXPECT_TRUE(fields.Field(F::pfPaperWidth)->isEnabled());
  EXPECT_EQ(fields.Read(TPageSetup()).AutoPaperSize, 0);
}

TEST(PageFields, LoadingShowsStoredValuesAndStandInsForZeroAndBadCounts) {
  struct Case {
    const char* what;
    TPageSetup page;
    F::TField field;
    const char* shown;
  };
  TPageSetup zero;
  zero.Columns = 0;
  TPageSetup many = Page(100, 100, 10, 10);
  TPageSetup tooMany = Page(100, 100, 1, 1);
  // Counts up to 10 are kept. One above is not cut back to 10 but shown as 1, the same as a zero
  // count.
  tooMany.Columns = 11;
  TPageSetup gaps = Page(400, 300, 2, 3);
  gaps.ColumnGap = 20;
  gaps.RowGap = 15;
  const Case cases[] = {
      {"zero paper width shows 80.0", zero, F::pfPaperWidth, "80.0"},
      {"zero paper height shows 60.0", zero, F::pfPaperHeight, "60.0"},
      {"zero label width shows 80.0", zero, F::pfLabelWidth, "80.0"},
      {"zero label height shows 60.0", zero, F::pfLabelHeight, "60.0"},
      {"zero columns show 1", zero, F::pfColumns, "1"},
      {"10 columns reopen as 10", many, F::pfColumns, "10"},
      {"10 rows reopen as 10", many, F::pfRows, "10"},
      {"11 columns show 1", tooMany, F::pfColumns, "1"},
      {"tenths show with one decimal", gaps, F::pfRowGap, "1.5"},
      {"zero margin shows 0.0", gaps, F::pfTopMargin, "0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new panel for each case, so that no text from an earlier page can satisfy the check.
    TPageFields fields(10.0);
    fields.Load(c.page);
    EXPECT_EQ(Text(fields, c.field), QString::fromLatin1(c.shown));
  }
  // Read back, 10 columns stay 10 and the text area is carried over.
  TPageFields fields(10.0);
  many.PageReserved[0] = 3;
  fields.Load(many);
  EXPECT_EQ(fields.Read(many), many);
}

TEST(PageForm, OkStoresTheFieldsEmptiesTheTextAreaAndFitsTheZoom) {
  TPageSetup page = Page(500, 400);
  page.PageReserved[0] = 5;
  // The arguments are the page, whether offline printing is on, the window area to fit, and the
  // highest and lowest zoom allowed.
  TPageForm form(page, false, QSize(800, 600), 600, 50);
  ASSERT_TRUE(test::ShowActive(form));
  // The label width has the focus at once, so the user can type the most needed size without
  // clicking.
  EXPECT_EQ(QApplication::focusWidget(), form.Fields()->Field(F::pfLabelWidth));
  EXPECT_TRUE(form.Fields()->PrinterCommand()->isChecked());
  test::Retype(form.Fields()->Field(F::pfLabelWidth), QStringLiteral("100.0"));
  test::Retype(form.Fields()->Field(F::pfLabelHeight), QStringLiteral("50.0"));
  form.Fields()->OfflinePrintButton()->click();
  form.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.Page().LabelWidth, 1000);
  EXPECT_EQ(form.Page().LabelHeight, 500);
  // Unlike Read() on the panel, OK in this dialog clears the 5 set above.
  EXPECT_EQ(form.Page().PageReserved[0], 0);
  EXPECT_TRUE(form.OfflinePrint());
  // 100 mm = 378 px at 96 PPI: 800 / 378 → 211 %; 50 mm = 189 px: 600 / 189 → 317 %.
  ASSERT_TRUE(form.FitZoom());
  // The smaller of the two percentages is taken, since at 317 % the label would be wider than the
  // window area.
  EXPECT_EQ(*form.FitZoom(), 211);
}

TEST(PageForm, FittedZoomIsHeldToTheCallersBounds) {
  // A label of 1 mm is about 4 pixels, so fitting it into 2000 pixels would need a zoom far above
  // 600.
  TPageForm tiny(Page(10, 10), false, QSize(2000, 2000), 600, 50);
  tiny.accept();
  EXPECT_EQ(tiny.FitZoom(), 600);
  // 1100 mm of height are about 4157 pixels, so 100 pixels would allow only some 2 %, which is
  // raised to 50.
  TPageForm huge(Page(1100, 11000), false, QSize(100, 100), 600, 50);
  huge.accept();
  EXPECT_EQ(huge.FitZoom(), 50);
}

// The page setup command on a document with a window area of 800 × 600.
struct PageSetupCommand : ::testing::Test {
  TProgramDefaults saved = ProgramDefaults();
  test::TFakeShell shell;
  test::TFakeView view;
  std::unique_ptr<TLabelDocument> doc;
  void SetUp() override {
    ProgramDefaults() = TProgramDefaults();
    doc = std::make_unique<TLabelDocument>(&shell, &view, nullptr);
    doc->NewFromDefaults(QStringLiteral("Label1"));
    // Starts unmodified, so that a modified state seen later was caused by the command.
    doc->SetModified(false);
  }
  void TearDown() override { ProgramDefaults() = saved; }
  // Sends 0x41c; `answer` works the dialog and ends it.
  void Send(std::function<void(TPageForm&)> answer) {
    // Must exist before the command is sent, because the command blocks until its dialog ends.
    test::TModalAnswers modal;
    modal.onDialog = [&](QDialog* d) {
      if (auto* form = qobject_cast<TPageForm*>(d)) answer(*form);
    };
    // The command counts as handled whether the dialog was accepted or cancelled.
    ASSERT_TRUE(PerformDocumentCommand(*doc, dmEditPageSetup, 0, 0));
  }
};

TEST_F(PageSetupCommand, OkChangesThePageDefaultsAndZoomWithoutAnUndoStep) {
  // Compared with the count afterwards, because a new document need not start at zero.
  const int undo = doc->UndoManager().UndoCount();
  Send([](TPageForm& form) {
    form.Fields()->Load(Page(400, 300, 2, 3));
    form.Fields()->OfflinePrintButton()->setChecked(true);
    form.accept();
  });
  EXPECT_EQ(doc->PageSetup().Columns, 2);
  EXPECT_EQ(doc->PageSetup().LabelWidth, 400);
  EXPECT_EQ(doc->PagePixels().LabelWidthPx, 151);  // 40 mm at 96 PPI
  EXPECT_EQ(ProgramDefaults().Page, doc->PageSetup());
  EXPECT_EQ(ProgramDefaults().OfflinePrint, 1);
  EXPECT_EQ(doc->OfflinePrint(), 1);
  EXPECT_EQ(doc->FitMode(), 1);
  EXPECT_EQ(doc->ZoomPercent(), doc->FitZoom());
  // Checked against the fit worked out from the new label size and the view's area too, so a fit
  // still based on the old page would fail.
  EXPECT_EQ(doc->ZoomPercent(), *FitZoomFor(400, 300, view.client));
  EXPECT_TRUE(doc->Modified());
  EXPECT_EQ(doc->UndoManager().UndoCount(), undo);
}

TEST_F(PageSetupCommand, CancelKeepsThePageButMarksTheDocumentModified) {
  const TPageSetup before = doc->PageSetup();
  // Building the document may already have caused refreshes, so only an increase counts.
  const int refreshes = shell.stateRefreshes;
  Send([](TPageForm& form) {
    form.Fields()->Load(Page(400, 300, 2, 3));
    form.reject();
  });
  // The fields were changed before the cancel, so this shows that they reach the document only on
  // OK.
  EXPECT_EQ(doc->PageSetup(), before);
  EXPECT_TRUE(doc->Modified());
  EXPECT_GT(shell.stateRefreshes, refreshes);
}

}  // namespace
}  // namespace stikora
