// The data source widgets on real Qt widgets: the dialog's pages, the database tool bar with
// its navigator, the record chooser, and the dialog run through the document's command.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QItemSelectionModel>
#include <gtest/gtest.h>

#include "../document/DocumentFakes.h"
#include "app/ui/DocumentCommands.h"
#include "base/Language.h"
#include "base/ui/Translate.h"
#include "database/ConnectionString.h"
#include "database/DocumentDataSource.h"
#include "database/Statement.h"
#include "database/ui/DataLinkDialog.h"
#include "database/ui/FormDataSource.h"
#include "database/ui/ShowDatabaseForm.h"
#include "document/DataSourceCommands.h"
#include "document/LabelDocument.h"
#include "document/ui/DatabaseToolBar.h"
#include "Fixtures.h"
#include "objects/OAText.h"

namespace stikora {
namespace {

struct DataSourceWidgets : ::testing::Test {
  QTemporaryDir dir;
  test::TFakeShell shell;
  test::TFakeView view;
  test::TRecordingPrompt prompt;
  std::unique_ptr<TLabelDocument> doc;
  QString workbook;

  void SetUp() override {
    SetLanguageIndex(1);
    workbook = dir.filePath("book.xlsx");
    QString error;
    ASSERT_TRUE(test::WriteXlsx(workbook, {test::ItemsSheet("Sheet1"), {"Other", {{"X"}, {1}}}}, &error));
    doc = std::make_unique<TLabelDocument>(&shell, &view, &prompt);
    doc->NewFromDefaults(QStringLiteral("Label1"));
  }

  // The dialog with the workbook chosen and its first sheet's fields all selected.
  std::unique_ptr<TFormDataSource> DialogOnWorkbook() {
    auto form = std::make_unique<TFormDataSource>(QByteArray(), &prompt);
    form->ChooseFile(TFormDataSource::fkExcel, workbook);
    EXPECT_EQ(form->TableList()->count(), 2);
    form->TableClick(form->TableList()->findItems("Sheet1$", Qt::MatchExactly).front()->listWidget()->row(
        form->TableList()->findItems("Sheet1$", Qt::MatchExactly).front()));
    for (int i = 0; i < form->FieldList()->count(); ++i) form->SetFieldSelected(i, true);
    return form;
  }

  void OpenWorkbook() {
    auto form = DialogOnWorkbook();
    form->accept();
    ASSERT_TRUE(form->Result().Accepted);
    ASSERT_TRUE(ApplyDataSourceResult(*doc, form->Result()));
  }
};

TEST_F(DataSourceWidgets, DialogPagesBuildTheStatementAndSettings) {
  auto form = DialogOnWorkbook();
  EXPECT_EQ(form->TableList()->currentItem()->text(), "Sheet1$");
  ASSERT_EQ(form->FieldGrid()->rowCount(), 3);
  EXPECT_EQ(form->FieldGrid()->item(0, 0)->text(), "Name");
  EXPECT_EQ(form->FieldGrid()->item(2, 1)->text(), "Double");
  EXPECT_TRUE(form->OkButton()->isEnabled());
  form->ShowPage(TFormDataSource::pgStatement);
  EXPECT_EQ(form->StatementText(), "Select [Name],[Code],[Qty]From [Sheet1$]");

  // Refused conditions: a blank value, and nothing offered to filter on.
  EXPECT_FALSE(form->AddCondition("Name", 0, "  ", false));
  ASSERT_EQ(prompt.texts.size(), 1);
  EXPECT_EQ(prompt.texts[0], "必须输入操作值, 请重新输入!");
  EXPECT_EQ(prompt.captions[0], "错误");
  ASSERT_TRUE(form->AddCondition("Name", 0, "O'Brien \"x\"", false));
  ASSERT_TRUE(form->AddCondition("Qty", 3, "12", true));
  ASSERT_TRUE(form->AddSortEntry("Qty", true));
  EXPECT_EQ(form->FilterGrid()->item(1, 1)->text(), "OR");
  EXPECT_EQ(form->FilterGrid()->item(1, 4)->text(), "12");
  EXPECT_EQ(form->FilterGrid()->item(0, 4)->text(), "\"O'Brien \"x\"\"");

  ASSERT_TRUE(form->ShowResult());
  ASSERT_EQ(form->ResultGrid()->model()->rowCount(), 2);  // Plum (30), then O'Brien
  EXPECT_EQ(form->ResultGrid()->model()->index(0, 0).data().toString(), "Plum");

  // Dropping a field from the selection drops its condition and sort entry.
  form->SetFieldSelected(2, false);
  EXPECT_EQ(form->Settings().Conditions.size(), 1u);
  EXPECT_TRUE(form->Settings().SortEntries.empty());

  form->accept();
  const TDataSourceResult& r = form->Result();
  ASSERT_TRUE(r.Accepted);
  EXPECT_EQ(r.Connection, BuildConnectionString(diExcelFile, {}, workbook));
  EXPECT_EQ(r.Statement, "Select [Name],[Code],[Qty]From [Sheet1$] Where ([Name] = ?)");
  EXPECT_EQ(r.Values, QVariantList({"O'Brien \"x\""}));

  // A new dialog on the saved block comes back as it was left.
  TFormDataSource again(r.Settings, &prompt);
  EXPECT_EQ(again.TableList()->currentItem()->text(), "Sheet1$");
  EXPECT_TRUE(again.FieldList()->item(0)->isSelected());
  EXPECT_FALSE(again.FieldList()->item(2)->isSelected());
  EXPECT_EQ(again.FilterGrid()->rowCount(), 1);
  EXPECT_TRUE(again.Connected());
  EXPECT_EQ(again.StatementText(), r.Statement);
}

TEST_F(DataSourceWidgets, DialogRefusesWhatCannotWork) {
  TFormDataSource form(QByteArray(), &prompt);
  EXPECT_FALSE(form.OkButton()->isEnabled());
  EXPECT_FALSE(form.AddCondition({}, 0, "1", false));
  EXPECT_EQ(prompt.texts.value(0), "请先选择数据表和字段名称!");
  // A string naming a driver that is not there: the reason shows on the source page.
  form.ChooseConnectionString("Driver={Nothing Here};Dbq=/tmp;");
  EXPECT_EQ(form.TableList()->count(), 0);
  EXPECT_TRUE(form.SourceMessage()->text().contains("Nothing Here"));
  // OK without a table: not accepted, no settings.
  form.accept();
  EXPECT_FALSE(form.Result().Accepted);
  EXPECT_TRUE(form.Result().Settings.isEmpty());

  auto onBook = DialogOnWorkbook();
  onBook->SetManualStatement(true, "Select [Nope]From [Sheet1$]");
  prompt.texts.clear();
  onBook->accept();  // the statement fails: the dialog stays, the reason is shown
  EXPECT_FALSE(onBook->Result().Accepted);
  EXPECT_EQ(prompt.captions.last(), "error");
}

TEST_F(DataSourceWidgets, NavigatorEnablingFollowsTheRecord) {
  OpenWorkbook();
  auto* text = static_cast<TOAText*>(doc->AddObject(std::make_unique<TOAText>(&doc->Objects())));
  text->SetVarType(vkDatabaseField);
  text->SetVarName("Name");
  TDatabaseToolBar bar;
  bar.SetDocument(doc.get());
  const auto enabled = [&] {
    return QString("%1%2%3%4")
        .arg(bar.FirstAction()->isEnabled())
        .arg(bar.PriorAction()->isEnabled())
        .arg(bar.NextAction()->isEnabled())
        .arg(bar.LastAction()->isEnabled());
  };
  EXPECT_TRUE(bar.ChooseAction()->isEnabled());
  EXPECT_TRUE(bar.DisconnectAction()->isEnabled());
  EXPECT_EQ(enabled(), "0011");  // first of four records
  bar.NextAction()->trigger();
  EXPECT_EQ(doc->DataSource().RecordNumber(), 2);
  EXPECT_EQ(text->Text(), "Pear");
  EXPECT_EQ(enabled(), "1111");
  bar.PriorAction()->trigger();  // Prior on the second record disables Prior and First
  EXPECT_EQ(enabled(), "0011");
  bar.Navigate(bar.NextAction());
  bar.Navigate(bar.NextAction());
  EXPECT_EQ(doc->DataSource().RecordNumber(), 3);
  bar.NextAction()->trigger();  // Next on the next-to-last record disables Next and Last
  EXPECT_EQ(enabled(), "1100");
  EXPECT_EQ(text->Text(), "Plum");
  bar.FirstAction()->trigger();
  EXPECT_EQ(enabled(), "0011");
  bar.LastAction()->trigger();
  EXPECT_EQ(enabled(), "1100");

  bar.DisconnectClick();
  EXPECT_FALSE(doc->DataSource().IsOpen());
  EXPECT_FALSE(bar.ChooseAction()->isEnabled());
  EXPECT_FALSE(bar.DisconnectAction()->isEnabled());
  EXPECT_EQ(enabled(), "0000");

  // The bar lets go of a document whose window is gone.
  auto owner = std::make_unique<QObject>();
  bar.SetDocument(doc.get(), owner.get());
  owner.reset();
  EXPECT_EQ(bar.Document(), nullptr);
  bar.Refresh();
  EXPECT_FALSE(bar.EditAction()->isEnabled());
}

TEST_F(DataSourceWidgets, RecordChooserCollectsSelectedPositions) {
  OpenWorkbook();
  MoveToRecord(*doc, 2);
  TShowDatabaseForm form(doc->DataSource());
  form.resize(400, 300);
  form.show();
  EXPECT_EQ(form.CountLabel()->text(), "Records: 4.");
  EXPECT_EQ(form.CurrentLabel()->text(), "Current record: 2.");
  EXPECT_EQ(form.Grid()->columnWidth(0), std::max(30, form.Grid()->viewport()->width() / 3));
  auto* selection = form.Grid()->selectionModel();
  selection->clearSelection();
  for (int row : {3, 1})
    selection->select(form.Grid()->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  form.accept();
  EXPECT_EQ(form.Choice().Records, std::vector<int>({2, 4}));
  EXPECT_EQ(form.Choice().Text, "2,4");
  EXPECT_EQ(form.Choice().StartRecord, 2);
  EXPECT_EQ(doc->DataSource().RecordNumber(), 2);  // choosing does not move the label
}

TEST_F(DataSourceWidgets, EditDataSourceRunsTheDialog) {
  // The user picks the workbook and its first sheet, then confirms.
  QTimer::singleShot(0, [this] {
    auto* form = qobject_cast<TFormDataSource*>(QApplication::activeModalWidget());
    if (!form) return;  // the dialog did not come up: the test fails below
    form->ChooseFile(TFormDataSource::fkExcel, workbook);
    form->TableClick(1);
    form->SetFieldSelected(0, true);
    form->OkButton()->click();
  });
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmEditDataSource));
  ASSERT_TRUE(doc->DataSource().IsOpen());
  EXPECT_EQ(doc->Variables().DatabaseFields.size(), 3u);
  EXPECT_FALSE(doc->DataSource().SettingsBlock().isEmpty());
  EXPECT_TRUE(shell.states.dataSource);

  // Cancel changes nothing; OK without a table keeps the settings block as it was.
  const QByteArray block = doc->DataSource().SettingsBlock();
  QTimer::singleShot(0, [] {
    if (auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget())) form->reject();
  });
  PerformDocumentCommand(*doc, dmEditDataSource);
  EXPECT_TRUE(doc->DataSource().IsOpen());
  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<TFormDataSource*>(QApplication::activeModalWidget());
    if (!form) return;
    form->ChooseConnectionString("Driver={Nothing Here};");
    EXPECT_FALSE(form->OkButton()->isEnabled());  // nothing selected: OK is off...
    form->accept();                               // ...and confirming anyway keeps the block
  });
  PerformDocumentCommand(*doc, dmEditDataSource);
  EXPECT_FALSE(doc->DataSource().IsOpen());  // confirming replaces the old source
  EXPECT_EQ(doc->DataSource().SettingsBlock(), block);
}

TEST_F(DataSourceWidgets, EveryTextHasItsTranslations) {
  TFormDataSource form(QByteArray(), &prompt);
  TDataLinkDialog link;
  TDatabaseToolBar bar;
  auto source = std::make_unique<TDocumentDataSource>();
  TShowDatabaseForm chooser(*source);
  for (const char* language : {"Simplified", "Traditional", "English", "Portuguese"}) {
    SCOPED_TRACE(language);
    const QString file = QStringLiteral(STIKORA_SOURCE_DIR "/share/stikora/Language/") + language + ".lan";
    EXPECT_EQ(UntranslatedTexts(&form, file, "DataSourceForm"), QStringList());
    EXPECT_EQ(UntranslatedTexts(&link, file, "DataLinkForm"), QStringList());
    EXPECT_EQ(UntranslatedTexts(&chooser, file, "FormShowDataBase"), QStringList());
    EXPECT_EQ(UntranslatedTexts(&bar, file, "MainForm"), QStringList());
  }
}

}  // namespace
}  // namespace stikora
