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
#include "support/WidgetDriving.h"

namespace stikora {
namespace {

using F = TPageFields;

// Writes a blank label with this page into `dir` as name.zkf.
QString WriteSample(const QString& dir, const QString& name, int labelW, int labelH, int columns) {
  TLabelDocument doc(nullptr, nullptr, nullptr);
  doc.NewFromDefaults(name);
  TPageSetup page = doc.PageSetup();
  page.LabelWidth = static_cast<std::uint16_t>(labelW);
  page.LabelHeight = static_cast<std::uint16_t>(labelH);
  page.Columns = static_cast<std::uint16_t>(columns);
  page.ApplyAutoPaperSize();
  doc.SetPageSetup(page);
  const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".zkf");
  EXPECT_TRUE(SaveToFile(doc, path));
  return path;
}

struct NewForm : ::testing::Test {
  TProgramDefaults saved = ProgramDefaults();
  QTemporaryDir samples;
  void SetUp() override {
    ProgramDefaults() = TProgramDefaults();
    WriteSample(samples.path(), QStringLiteral("Tag"), 300, 200, 1);
    WriteSample(samples.path(), QStringLiteral("Sheet"), 400, 250, 2);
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
  EXPECT_FALSE(form.OfflinePrint());
}

TEST_F(NewForm, SampleTabListsTheSamplesWithTheirStoredPage) {
  TNewForm form(ProgramDefaults().Page, false, samples.path());
  EXPECT_EQ(form.Pages()->currentIndex(), 0);
  ASSERT_EQ(form.Samples()->count(), 2);
  EXPECT_EQ(form.Samples()->item(0)->text(), QStringLiteral("Sheet"));
  EXPECT_EQ(form.Samples()->item(1)->text(), QStringLiteral("Tag"));
  form.Pages()->setCurrentIndex(1);
  form.accept();
  EXPECT_EQ(form.result(), QDialog::Rejected) << "OK on the sample tab needs a chosen sample";
  form.Samples()->setCurrentRow(0);
  EXPECT_EQ(form.SamplePreview()->Page().Columns, 2);
  EXPECT_EQ(form.SamplePreview()->LabelRects().size(), 2);
  EXPECT_TRUE(form.SampleInformation()->text().contains(QStringLiteral("40.0"))) << form.SampleInformation()->text();
  form.accept();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.SamplePath(), samples.filePath(QStringLiteral("Sheet.zkf")));
  EXPECT_EQ(form.Page().LabelWidth, 400);
  EXPECT_EQ(form.Page().PaperWidth, 800);
}

TEST_F(NewForm, LabelTabBuildsThePageFromTheFields) {
  TNewForm form(ProgramDefaults().Page, false, samples.path());
  form.Fields()->Load(TPageSetup());
  form.Fields()->Field(F::pfLabelWidth)->setText(QStringLiteral("50.0"));
  form.Fields()->Field(F::pfRows)->setText(QStringLiteral("4"));
  form.accept();
  EXPECT_TRUE(form.SamplePath().isEmpty());
  EXPECT_EQ(form.Page().LabelWidth, 500);
  EXPECT_EQ(form.Page().Rows, 4);
}

// The main window with File, New answered by `answer`.
struct FileNewFixture : NewForm {
  int language = LanguageIndex();
  std::unique_ptr<TFormMain> main;
  void SetUp() override {
    NewForm::SetUp();
    SetLanguageIndex(99);
    main = std::make_unique<TFormMain>();
    main->show();
  }
  void TearDown() override {
    for (TChildForm* child : main->Children()) child->Document().SetModified(false);
    main.reset();
    SetLanguageIndex(language);
    NewForm::TearDown();
  }
  TChildForm* FileNewWith(std::function<void(TNewForm&)> answer) {
    test::TModalAnswers modal;
    modal.onDialog = [&](QDialog* d) {
      if (auto* form = qobject_cast<TNewForm*>(d)) answer(*form);
    };
    return FileNew(*main);
  }
};

TEST_F(FileNewFixture, ZeroDefaultLabelHeightStartsFrom80By80) {
  ProgramDefaults().Page.LabelHeight = 0;
  QStringList shown;
  TChildForm* child = FileNewWith([&](TNewForm& form) {
    for (F::TField f : {F::pfPaperWidth, F::pfPaperHeight, F::pfLabelWidth, F::pfLabelHeight})
      shown << form.Fields()->Field(f)->text();
    form.accept();
  });
  EXPECT_EQ(shown, QStringList(4, QStringLiteral("80.0")));
  ASSERT_TRUE(child);
  EXPECT_EQ(child->Document().PageSetup().LabelWidth, 800);
  EXPECT_EQ(child->Document().PageSetup().LabelHeight, 800);
  EXPECT_EQ(child->Document().Caption(), QStringLiteral("Label1"));
  EXPECT_TRUE(child->Document().Untitled());
}

TEST_F(FileNewFixture, OkMakesTheDefaultsAndCancelMakesNothing) {
  TChildForm* child = FileNewWith([](TNewForm& form) {
    form.Fields()->Field(F::pfColumns)->setText(QStringLiteral("3"));
    form.Fields()->OfflinePrintButton()->setChecked(true);
    form.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
  });
  ASSERT_TRUE(child);
  EXPECT_EQ(child->Document().PageSetup().Columns, 3);
  EXPECT_EQ(ProgramDefaults().Page.Columns, 3);
  EXPECT_EQ(child->Document().OfflinePrint(), 1);
  EXPECT_FALSE(FileNewWith([](TNewForm& form) { form.reject(); }));
  EXPECT_EQ(main->Children().size(), 1);
}

TEST_F(FileNewFixture, AChosenSampleOpensWithItsPageAsAnUnsavedLabel) {
  // The dialog looks in the shipped samples folder; point it at the test's.
  const QByteArray dataDir = qgetenv("STIKORA_DATA_DIR");
  qputenv("STIKORA_DATA_DIR", samples.path().toUtf8());
  QDir().mkpath(samples.filePath(QStringLiteral("Samples")));
  QFile::copy(samples.filePath(QStringLiteral("Tag.zkf")), samples.filePath(QStringLiteral("Samples/Tag.zkf")));
  TChildForm* child = FileNewWith([](TNewForm& form) {
    form.Pages()->setCurrentIndex(1);
    form.Samples()->setCurrentRow(0);
    form.accept();
  });
  qputenv("STIKORA_DATA_DIR", dataDir);
  ASSERT_TRUE(child);
  EXPECT_EQ(child->Document().PageSetup().LabelWidth, 300);
  EXPECT_EQ(child->Document().PageSetup().LabelHeight, 200);
  EXPECT_EQ(child->Document().Caption(), QStringLiteral("Tag"));
  EXPECT_TRUE(child->Document().Untitled()) << "saving asks for a name instead of overwriting the sample";
}

}  // namespace
}  // namespace stikora
