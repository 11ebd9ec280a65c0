/*
 * Checks the dialog that starts a new label, first by itself and then through the File, New
 * command. WriteSample() makes real label files in a temporary folder, which the dialog lists on
 * its sample tab. The first group of tests builds the dialog directly and reads its result after
 * accept(). The FileNewFixture tests run the command on a main window and answer the modal dialog
 * through a callback. Both groups work on the shared program defaults, which the fixtures reset
 * before each test and restore after it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/RecentFileList.h"
#include "app/ui/FormMain.h"
#include "app/ui/FormNew.h"
#include "app/ui/NewLabelCommand.h"
#include "app/ui/PageFields.h"
#include "app/ui/PagePreview.h"
#include "base/Language.h"
#include "base/ui/OASpinConfEdit.h"
#include "document/LabelDocument.h"
#include "document/ProgramDefaults.h"
#include "document/ui/ChildForm.h"
#include "labelfile/LabelFile.h"
#include "objects/OARectangle.h"
#include "support/WidgetDriving.h"

namespace stikora {
namespace {

using F = TPageFields;

// Writes a label with this page into `dir` as name.zkf: blank, or with a black rectangle over
// its left half.
QString WriteSample(const QString& dir, const QString& name, int labelW, int labelH, int columns, bool marked = false) {
  // The document runs without its outside partners, which is enough to build a page and save it.
  TLabelDocument doc(nullptr, nullptr, nullptr);
  doc.NewFromDefaults(name);
  TPageSetup page = doc.PageSetup();
  page.LabelWidth = static_cast<std::uint16_t>(labelW);
  page.LabelHeight = static_cast<std::uint16_t>(labelH);
  page.Columns = static_cast<std::uint16_t>(columns);
  // Must follow the label size and column count, from which it derives the paper: Sheet, with 2
  // columns of 400, gets a paper width of 800.
  page.ApplyAutoPaperSize();
  doc.SetPageSetup(page);
  if (marked) {
    // Document zoom 100 and object zoom 1.0 put the pixel sizes below on the same scale, so that
    // half of LabelWidthPx is exactly half of the label.
    doc.SetZoom(100);
    auto half = std::make_unique<TOARectangle>(&doc.Objects());
    half->SetZoom(1.0);
    half->SetFill(1);
    half->SetVirLeft(0);
    half->SetVirTop(0);
    half->SetVirWidth(doc.PagePixels().LabelWidthPx / 2);
    half->SetVirHeight(doc.PagePixels().LabelHeightPx);
    // The document takes over ownership; `half` is null from here on.
    doc.AddObject(std::move(half));
  }
  const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".zkf");
  // A failed save is reported but does not stop the test, and the path is returned either way.
  EXPECT_TRUE(SaveToFile(doc, path));
  return path;
}

// Gives each test fresh program defaults and a folder with two samples: Tag, one blank label, and
// Sheet, two columns with a black left half. The defaults are copied at construction, before SetUp
// resets them.
struct NewForm : ::testing::Test {
  TProgramDefaults saved = ProgramDefaults();
  QTemporaryDir samples;
  void SetUp() override {
    ProgramDefaults() = TProgramDefaults();
    WriteSample(samples.path(), QStringLiteral("Tag"), 300, 200, 1);
    WriteSample(samples.path(), QStringLiteral("Sheet"), 400, 250, 2, true);
  }
  void TearDown() override { ProgramDefaults() = saved; }
};

TEST_F(NewForm, CommandTypeKxqlDisablesOfflinePrint) {
  TNewForm form(ProgramDefaults().Page, true, samples.path());
  EXPECT_TRUE(form.KPL()->isChecked());
  EXPECT_TRUE(form.Fields()->OfflinePrintButton()->isChecked());
  form.KXQL()->click();
  EXPECT_FALSE(form.Fields()->OfflinePrintButton()->isEnabled());
  EXPECT_TRUE(form.Fields()->PrinterCommand()->isChecked());
  form.KPL()->click();
  EXPECT_TRUE(form.Fields()->OfflinePrintButton()->isEnabled());
  form.accept();
  // The form was opened with offline printing on, but choosing KXQL moved the choice to the
  // printer command. Going back to KPL enables the offline button again without choosing it.
  EXPECT_FALSE(form.OfflinePrint());
}

TEST_F(NewForm, SampleTabListsTheSamplesWithTheirStoredPage) {
  TNewForm form(ProgramDefaults().Page, false, samples.path());
  EXPECT_EQ(form.Pages()->currentIndex(), 0);
  ASSERT_EQ(form.Samples()->count(), 2);
  // Sheet is listed before Tag although Tag was written first.
  EXPECT_EQ(form.Samples()->item(0)->text(), QStringLiteral("Sheet"));
  EXPECT_EQ(form.Samples()->item(1)->text(), QStringLiteral("Tag"));
  form.Pages()->setCurrentIndex(1);
  // Row -1 clears the current row, so accept() has no sample to take and must leave the dialog's
  // result at Rejected.
  form.Samples()->setCurrentRow(-1);
  form.accept();
  EXPECT_EQ(form.result(), QDialog::Rejected) << "OK on the sample tab needs a chosen sample";
  form.Samples()->setCurrentRow(0);
  EXPECT_EQ(form.SamplePreview()->Page().Columns, 2);
  EXPECT_EQ(form.SamplePreview()->LabelRects().size(), 2);
  // Sizes are stored in tenths of a millimetre and shown with one decimal, so 400 appears as 40.0.
  EXPECT_TRUE(form.SampleInformation()->text().contains(QStringLiteral("40.0"))) << form.SampleInformation()->text();
  form.accept();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.SamplePath(), samples.filePath(QStringLiteral("Sheet.zkf")));
  EXPECT_EQ(form.Page().LabelWidth, 400);
  // Two columns of 400 make 800: the paper comes from the sample file and not from the defaults
  // the form was given.
  EXPECT_EQ(form.Page().PaperWidth, 800);
}

// The sample tab opens on the first sample, and its picture shows the sample's objects in every
// label of its page: the black left half of each of Sheet's two labels.
TEST_F(NewForm, SamplePreviewShowsTheSampleAtOnce) {
  TNewForm form(ProgramDefaults().Page, false, samples.path());
  form.resize(600, 500);
  form.Pages()->setCurrentIndex(1);
  form.show();
  ASSERT_EQ(form.Samples()->currentRow(), 0);
  EXPECT_EQ(form.SamplePreview()->Page().Columns, 2);
  // grab() renders the widget into a pixmap, so the check sees what is painted and not just the
  // layout.
  const QImage shown = form.SamplePreview()->grab().toImage();
  const QList<QRectF> labels = form.SamplePreview()->LabelRects();
  ASSERT_EQ(labels.size(), 2);
  for (const QRectF& label : labels) {
    // The probes sit at a quarter of the width from each side, clear of the borders. For a label
    // from 10 to 210 they are at 60 and 160, either side of the colour change at 110.
    const QPoint left = QPointF(label.left() + label.width() / 4, label.center().y()).toPoint();
    const QPoint right = QPointF(label.right() - label.width() / 4, label.center().y()).toPoint();
    EXPECT_EQ(QColor(shown.pixel(left)), QColor(Qt::black)) << left.x();
    EXPECT_GT(qGray(shown.pixel(right)), 200) << right.x();
  }
  form.Samples()->setCurrentRow(1);  // Tag, a blank label
  const QPoint middle = form.SamplePreview()->LabelRects()[0].center().toPoint();
  EXPECT_GT(qGray(form.SamplePreview()->grab().toImage().pixel(middle)), 200);
}

TEST_F(NewForm, LabelTabBuildsThePageFromTheFields) {
  TNewForm form(ProgramDefaults().Page, false, samples.path());
  // Loads a default page first, so that the result depends only on the two fields typed below.
  form.Fields()->Load(TPageSetup());
  form.Fields()->Field(F::pfLabelWidth)->setText(QStringLiteral("50.0"));
  form.Fields()->Field(F::pfRows)->setText(QStringLiteral("4"));
  form.accept();
  // The dialog is still on its first tab, so the empty path tells the caller to build the label
  // from the page fields, although the folder has samples.
  EXPECT_TRUE(form.SamplePath().isEmpty());
  EXPECT_EQ(form.Page().LabelWidth, 500);
  EXPECT_EQ(form.Page().Rows, 4);
}

// The main window with File, New answered by `answer`.
struct FileNewFixture : NewForm {
  int language = LanguageIndex();
  std::unique_ptr<TFormMain> main;
  void SetUp() override {
    // The defaults are reset before the main window is built, so that the window starts from them.
    NewForm::SetUp();
    SetLanguageIndex(99);
    main = std::make_unique<TFormMain>();
    main->show();
  }
  void TearDown() override {
    for (TChildForm* child : main->Children()) child->Document().SetModified(false);
    // The window goes first, while the language and defaults it ran with are still in place.
    main.reset();
    SetLanguageIndex(language);
    NewForm::TearDown();
  }
  // Runs the command with `answer` working the dialog. FileNew() blocks until the dialog ends, so
  // the callback must accept or reject it. Other kinds of dialog are not passed to `answer`.
  // Returns the new child window, or null after a cancel.
  TChildForm* FileNewWith(std::function<void(TNewForm&)> answer) {
    test::TModalAnswers modal;
    modal.onDialog = [&](QDialog* d) {
      if (auto* form = qobject_cast<TNewForm*>(d)) answer(*form);
    };
    return FileNew(*main);
  }
};

TEST_F(FileNewFixture, ZeroDefaultLabelHeightStartsFrom80By80) {
  // Only the height is zeroed, yet all four sizes start at 80.0. This differs from loading a zero
  // page into the fields alone, where heights show 60.0.
  ProgramDefaults().Page.LabelHeight = 0;
  QStringList shown;
  TChildForm* child = FileNewWith([&](TNewForm& form) {
    for (F::TField f : {F::pfPaperWidth, F::pfPaperHeight, F::pfLabelWidth, F::pfLabelHeight})
      shown << form.Fields()->Field(f)->text();
    form.accept();
  });
  EXPECT_EQ(shown, QStringList(4, QStringLiteral("80.0")));
  ASSERT_TRUE(child);
  // 80.0 mm in the field becomes 800 tenths in the document.
  EXPECT_EQ(child->Document().PageSetup().LabelWidth, 800);
  EXPECT_EQ(child->Document().PageSetup().LabelHeight, 800);
  EXPECT_EQ(child->Document().Caption(), QStringLiteral("Label1"));
  EXPECT_TRUE(child->Document().Untitled());
}

TEST_F(FileNewFixture, OkMakesTheDefaultsAndCancelMakesNothing) {
  TChildForm* child = FileNewWith([](TNewForm& form) {
    form.Fields()->Field(F::pfColumns)->setText(QStringLiteral("3"));
    form.Fields()->OfflinePrintButton()->setChecked(true);
    // Clicks the real OK button, so its connection to accept() is tested too.
    form.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
  });
  ASSERT_TRUE(child);
  EXPECT_EQ(child->Document().PageSetup().Columns, 3);
  // OK also writes the page back to the program defaults, from which the next new label starts.
  EXPECT_EQ(ProgramDefaults().Page.Columns, 3);
  EXPECT_EQ(child->Document().OfflinePrint(), 1);
  EXPECT_FALSE(FileNewWith([](TNewForm& form) { form.reject(); }));
  EXPECT_EQ(main->Children().size(), 1);
}

// A sample starts a new untitled label from the sample file every time: an open (and edited)
// window of that sample is left alone, and the shipped sample never joins the recent labels.
TEST_F(FileNewFixture, AChosenSampleAlwaysStartsANewUntitledLabel) {
  // The dialog looks in the shipped samples folder; point it at the test's.
  const QByteArray dataDir = qgetenv("STIKORA_DATA_DIR");
  qputenv("STIKORA_DATA_DIR", samples.path().toUtf8());
  // Only Tag is copied into this subfolder, so row 0 of the dialog's list is Tag, whereas Sheet
  // would come first in the parent folder.
  QDir().mkpath(samples.filePath(QStringLiteral("Samples")));
  const QString sample = samples.filePath(QStringLiteral("Samples/Tag.zkf"));
  QFile::copy(samples.filePath(QStringLiteral("Tag.zkf")), sample);
  TChildForm* open = main->OpenLabel(sample);
  ASSERT_TRUE(open);
  TPageSetup edited = open->Document().PageSetup();
  edited.LabelWidth = 555;
  open->Document().SetPageSetup(edited);
  open->Document().SetModified(true);
  // Takes the sample off the saved list, so that finding it there at the end could not be blamed
  // on the OpenLabel() call above.
  main->RecentFiles().Remove(sample);
  main->RecentFiles().Save();
  const auto chooseTag = [](TNewForm& form) {
    form.Pages()->setCurrentIndex(1);
    form.Samples()->setCurrentRow(0);
    form.accept();
  };
  TChildForm* child = FileNewWith(chooseTag);
  TChildForm* second = FileNewWith(chooseTag);
  // Restored before the assertion below, which can leave the test early and would otherwise leak
  // the folder into later tests.
  qputenv("STIKORA_DATA_DIR", dataDir);
  ASSERT_TRUE(child && second);
  EXPECT_EQ(main->Children().size(), 3) << "two new labels beside the open sample";
  EXPECT_NE(child, open);
  EXPECT_NE(second, child);
  EXPECT_EQ(main->ActiveChild(), second);
  EXPECT_EQ(open->Document().PageSetup().LabelWidth, 555) << "the open window is left as it was";
  // The open window now has a width of 555, so 300 proves that the page was read from the file and
  // not from that window.
  EXPECT_EQ(child->Document().PageSetup().LabelWidth, 300) << "filled from the file";
  EXPECT_EQ(child->Document().PageSetup().LabelHeight, 200);
  EXPECT_EQ(child->Document().Caption(), QStringLiteral("Label1"));
  // The numbers count the untitled labels; the opened sample does not use one up.
  EXPECT_EQ(second->Document().Caption(), QStringLiteral("Label2"));
  EXPECT_TRUE(child->Document().Untitled()) << "saving asks for a name instead of overwriting the sample";
  EXPECT_FALSE(child->Document().Modified());
  ASSERT_TRUE(child->parentWidget()->close());
  // Reloads the saved list after the label has closed, so an entry added on closing would be found
  // as well.
  main->RecentFiles().Load();
  EXPECT_FALSE(main->RecentFiles().Files().contains(sample));
}

}  // namespace
}  // namespace stikora
