// Print jobs fed by the label's own data source: the designer's print command with its dialog,
// and stikora-cli with a quantity field.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTableView>
#include <QToolButton>
#include <QTimer>

#include "app/ui/DocumentCommands.h"
#include "data/VariableKind.h"
#include "database/ConnectionString.h"
#include "database/DocumentDataSource.h"
#include "database/RecordChoice.h"
#include "database/ui/ShowDatabaseForm.h"
#include "document/DataSourceCommands.h"
#include "document/SettingsFile.h"
#include "document/VariableCommands.h"
#include "labelfile/LabelFile.h"
#include "printing/DocumentJobRecords.h"
#include "printing/ports/PortIO.h"
#include "printing/ui/FormPrint.h"
#include "PrintJobSupport.h"

namespace stikora {
namespace {

using test::Outline;

// An "items" table: a, b, c with the quantities 2, 0, 1.
bool WriteItems(const QString& path) {
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("items-fixture"));
    db.setDatabaseName(path);
    QSqlQuery q(db);
    ok = db.open() && q.exec(QStringLiteral("CREATE TABLE items (Name TEXT, Qty INTEGER)")) &&
         q.exec(QStringLiteral("INSERT INTO items VALUES ('a', 2), ('b', 0), ('c', 1)"));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("items-fixture"));
  return ok;
}

struct DocumentRecordJob : test::CommandFixture {
  QTemporaryDir dir;
  QString out;

  void SetUp() override {
    CommandFixture::SetUp();
    const QString db = dir.filePath(QStringLiteral("items.db"));
    ASSERT_TRUE(WriteItems(db));
    TDataSourceResult source;
    source.Accepted = true;
    source.Connection = BuildConnectionString(diSqliteFile, {}, db);
    source.Statement = QStringLiteral("Select [Name],[Qty]From [items]");
    ASSERT_TRUE(ApplyDataSourceResult(*doc, source));
    auto& t = Add<TOAText>();
    t.SetUsePrnFont(1);
    t.SetBounds(0, 0, 40, 20);
    t.SetVarType(vkDatabaseField);
    t.SetVarName(QStringLiteral("Name"));
    doc->SetModified(false);
    out = dir.filePath(QStringLiteral("job.txt"));
    RecordChoice() = TRecordChoice();
    ProgramSettingsHeader().CounterPerLabel = 0;
  }
  void TearDown() override {
    PortIO().SetPrintToFile(TPrintToFile());
    PerformDocumentCommand(*doc, dmCopiesFieldEnabled);
    RecordChoice() = TRecordChoice();
    CommandFixture::TearDown();
  }

  // Prints through the document's print command; `fill` sets the dialog's fields, after which
  // the job goes to `out` through the save box and its file dialog.
  void PrintWithDialog(const std::function<void(TFormPrint&)>& fill) {
    QFile::remove(out);
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<TFormPrint*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      fill(*dialog);
      dialog->SaveBox()->setChecked(true);
      QTimer::singleShot(0, [&] {
        auto* save = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(save, nullptr);
        save->selectFile(out);
        static_cast<QDialog*>(save)->accept();
      });
      dialog->accept();
    });
    EXPECT_TRUE(PerformDocumentCommand(*doc, dmPrint, 1));
  }
  QStringList Printed() const {
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<no file>")};
    QStringList names;
    for (const QString& step : Outline(file.readAll()))
      if (step.startsWith('A')) names << step.section(':', 1);
    return names;
  }
};

TEST_F(DocumentRecordJob, RecordsFollowTheDocumentsQueryToItsEnd) {
  TDocumentJobRecords records(doc->DataSource());
  ASSERT_TRUE(records.IsOpen());
  EXPECT_EQ(records.RecordCount(), 3);
  EXPECT_TRUE(HasVariables(*doc, &records));
  QStringList seen;
  for (records.First(); !records.Eof(); records.Next()) seen << records.FieldText(QStringLiteral("name"));
  EXPECT_EQ(seen, QStringList({"a", "b", "c"}));
  // Past the end the last record stays current and stays past the end.
  records.Next();
  EXPECT_TRUE(records.Eof());
  EXPECT_EQ(records.RecordNumber(), 3);
}

TEST_F(DocumentRecordJob, DialogStartsAtTheShownRecordAndStoresItsChoices) {
  MoveToRecord(*doc, 2);
  PrintWithDialog([](TFormPrint& d) {
    EXPECT_EQ(d.edS()->text(), "2");  // the record the designer shows
    d.edN()->setText(QStringLiteral("2"));
    d.edSame()->setText(QStringLiteral("2"));
    d.CounterBox()->setChecked(true);
  });
  EXPECT_EQ(Printed(), QStringList({"b", "b", "c", "c"}));
  EXPECT_EQ(doc->DataSource().RecordNumber(), 1);  // back at the first record
  EXPECT_EQ(ProgramSettingsHeader().CounterPerLabel, 99);
  EXPECT_FALSE(CopiesFieldDisabled());

  // Copies from the quantity field: the program-wide flag is set, and printing again without
  // the dialog repeats the remembered choice from the shown record.
  PrintWithDialog([](TFormPrint& d) {
    EXPECT_TRUE(d.CounterBox()->isChecked());  // offered again from the program setting
    d.edS()->setText(QStringLiteral("1"));
    d.edN()->setText(QStringLiteral("3"));
    d.QuantityBox()->setChecked(true);
    d.QuantityFieldBox()->setCurrentText(QStringLiteral("Qty"));
  });
  EXPECT_EQ(Printed(), QStringList({"a", "a", "c"}));
  EXPECT_TRUE(CopiesFieldDisabled());
  QFile::remove(out);
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmPrint, 0));
  EXPECT_EQ(Printed(), QStringList({"a", "a", "c"}));
}

TEST_F(DocumentRecordJob, SelectedRecordsComeFromTheRecordChooser) {
  // A choice made on another query is not offered.
  RecordChoice() = TRecordChoice{{2}, QStringLiteral("2"), 2, doc->DataSource().QuerySerial() + 1000};
  PrintWithDialog([](TFormPrint& d) {
    EXPECT_FALSE(d.SelectedRecordsButton()->isEnabled());
    d.edN()->setText(QStringLiteral("1"));
  });
  EXPECT_EQ(Printed(), QStringList({"a"}));

  // The chooser opened from the dialog: records 3 and 1 picked in its grid.
  PrintWithDialog([](TFormPrint& d) {
    QTimer::singleShot(0, [] {
      auto* chooser = dynamic_cast<TShowDatabaseForm*>(QApplication::activeModalWidget());
      ASSERT_NE(chooser, nullptr);
      chooser->Grid()->selectRow(2);
      chooser->Grid()->selectionModel()->select(chooser->Grid()->model()->index(0, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
      chooser->accept();
    });
    d.ChooseRecordsButton()->click();
    EXPECT_TRUE(d.SelectedRecordsButton()->isChecked());
    EXPECT_EQ(d.edS()->text(), "1");  // starts at the first chosen record
    d.edN()->setText(QStringLiteral("2"));
  });
  EXPECT_EQ(Printed(), QStringList({"a", "c"}));
  EXPECT_EQ(RecordChoice().Text, "1,3");  // kept for the next print and the tool bar

  // The tool bar's choice in record order 3, 1 (as a list typed elsewhere) starts at 3.
  RecordChoice() = TRecordChoice{{3, 1}, QStringLiteral("3,1"), 3, doc->DataSource().QuerySerial()};
  PrintWithDialog([](TFormPrint& d) {
    d.SelectedRecordsButton()->setChecked(true);
    EXPECT_EQ(d.edS()->text(), "3");
    d.edN()->setText(QStringLiteral("2"));
  });
  EXPECT_EQ(Printed(), QStringList({"c", "a"}));
}

struct CliRecordPrint : DocumentRecordJob {
  int Run(const QStringList& args, QString* errors) {
    QFile::remove(out);
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("STIKORA_CONFIG_DIR"), dir.path());
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(STIKORA_CLI_PATH), args);
    if (!cli.waitForFinished(120000)) return -1;
    *errors = QString::fromLocal8Bit(cli.readAllStandardError());
    return cli.exitCode();
  }
};

TEST_F(CliRecordPrint, QuantityFieldFromTheLabelsDataSource) {
  const QString label = dir.filePath(QStringLiteral("items.zkf"));
  QString saveError;
  ASSERT_TRUE(SaveToFile(*doc, label, &saveError)) << saveError.toStdString();
  QString errors;
  const QStringList print = {QStringLiteral("print"), label, QStringLiteral("--port"), QStringLiteral("file:") + out};
  ASSERT_EQ(Run(print + QStringList{"-n", "3", "--quantity-field", "qty"}, &errors), 0) << errors.toStdString();
  EXPECT_EQ(Printed(), QStringList({"a", "a", "c"}));

  // Every record once, and the listed ones in their order.
  ASSERT_EQ(Run(print + QStringList{"-n", "3"}, &errors), 0) << errors.toStdString();
  EXPECT_EQ(Printed(), QStringList({"a", "b", "c"}));
  ASSERT_EQ(Run(print + QStringList{"-n", "2", "--records", "3,2"}, &errors), 0) << errors.toStdString();
  EXPECT_EQ(Printed(), QStringList({"c", "b"}));

  EXPECT_EQ(Run(print + QStringList{"--quantity-field", "Nope"}, &errors), 2);
  EXPECT_TRUE(errors.contains(QStringLiteral("no field Nope"))) << errors.toStdString();
}

}  // namespace
}  // namespace stikora
