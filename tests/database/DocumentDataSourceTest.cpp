// A label document tied to a data source: applying the dialog's result, database fields that
// follow the current record, closing and disconnecting, the label file section and reopening.
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../document/DocumentFakes.h"
#include "app/ui/DocumentCommands.h"
#include "base/Language.h"
#include "database/ConnectionString.h"
#include "database/DataSourceSettings.h"
#include "database/DocumentDataSource.h"
#include "database/Statement.h"
#include "document/DataSourceCommands.h"
#include "document/LabelDocument.h"
#include "Fixtures.h"
#include "labelfile/LabelFile.h"
#include "objects/OAText.h"

namespace stikora {
namespace {

// Checks how a label document takes on a data source, follows its records, lets go of it and gets
// it back from storage. Result() stands in for a confirmed dialog, ApplyDataSourceResult opens it
// on the document, and the tests then read the database fields, bound texts and messages after
// moves and commands. Reopening tests pass a stored section, directly or through a label file, to
// a second document. The documents of one test share the same shell, view and prompt, so message
// counts run on from one document to the next.
struct DocumentDataSource : ::testing::Test {
  QTemporaryDir dir;
  // The document is handed pointers to the shell, view and prompt, so they are declared before it:
  // members are destroyed in reverse order and the document goes first.
  test::TFakeShell shell;
  test::TFakeView view;
  test::TRecordingPrompt prompt;
  std::unique_ptr<TLabelDocument> doc;
  QString workbook;

  void SetUp() override {
    SetLanguageIndex(1);  // the English texts
    workbook = dir.filePath("book.xlsx");
    QString error;
    // A fatal failure here keeps the test body from running, so no test works on a missing
    // workbook.
    ASSERT_TRUE(test::WriteXlsx(workbook, {test::ItemsSheet("Sheet1")}, &error)) << error.toStdString();
    doc = std::make_unique<TLabelDocument>(&shell, &view, &prompt);
    doc->NewFromDefaults(QStringLiteral("Label1"));
    // Starts unmodified, so a flag found set later comes from the step under test.
    doc->SetModified(false);
  }

  // Builds what the dialog would hand over, without showing it. The statement, the values and the
  // settings block come from the same conditions and must agree: each condition puts one ? into
  // the statement and one entry, in the same order, into Values. The default of no conditions
  // selects the whole sheet.
  TDataSourceResult Result(const std::vector<TFilterCondition>& conditions = {}) const {
    TDataSourceSettings settings;
    settings.TableNames = {"Sheet1$"};
    settings.SelectedTable = 0;
    settings.FieldNames = {"Name", "Code", "Qty"};
    settings.FieldSelected = {true, true, true};
    settings.Conditions = conditions;
    settings.FileMode = true;
    settings.FilePath = workbook;
    settings.ConnectionString = BuildConnectionString(diExcelFile, {}, workbook);
    TDataSourceResult r;
    r.Accepted = true;
    r.Connection = settings.ConnectionString;
    r.Statement = SelectStatement(settings.FieldNames, "Sheet1$", conditions);
    r.Values = BoundValues(conditions);
    r.Settings = settings.ToBytes();
    return r;
  }

  // Adds a text bound to the given field. The document takes ownership, so the returned pointer is
  // only for looking at the text while the document holds it.
  TOAText* BoundText(const QString& field) {
    auto* text = static_cast<TOAText*>(doc->AddObject(std::make_unique<TOAText>(&doc->Objects())));
    text->SetVarType(vkDatabaseField);
    text->SetVarName(field);
    return text;
  }
};

TEST_F(DocumentDataSource, FieldsFollowTheCurrentRecord) {
  ASSERT_TRUE(ApplyDataSourceResult(*doc, Result()));
  const auto& fields = doc->Variables().DatabaseFields;
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].FieldName, "Name");
  EXPECT_EQ(fields[0].FieldValue, "Apple");
  // Fields made by a fresh apply get 1 here; the section round trip relies on this to tell stored
  // fields from rebuilt ones.
  EXPECT_EQ(fields[0].TrimValue, 1);
  EXPECT_TRUE(doc->Modified());
  EXPECT_TRUE(shell.states.dataSource);

  TOAText* text = BoundText("Code");
  // Applying the source set the flag, so it is cleared to show that moving alone leaves it alone.
  doc->SetModified(false);
  MoveToRecord(*doc, 2);
  EXPECT_EQ(text->Text(), "P-2");
  EXPECT_FALSE(doc->Modified()) << "the record shown is no edit of the label";
  EXPECT_EQ(doc->Variables().GetVariableValue("Name", vkDatabaseField), "Pear");
  MoveToRecord(*doc, 99);  // held to the last record
  EXPECT_EQ(doc->DataSource().RecordNumber(), 4);
  // The code is a text cell, so its leading zeros survive up to the label.
  EXPECT_EQ(text->Text(), "007");
  EXPECT_TRUE(doc->DataSource().IsLast());
}

TEST_F(DocumentDataSource, FilterConditionsReachTheQuery) {
  // The stored form wraps text in double quotes and binding takes off just that outer pair, so the
  // quotes around x inside the name survive and the condition matches one of the four records.
  ASSERT_TRUE(ApplyDataSourceResult(*doc, Result({{false, "Name", 0, StoredFilterValue("O'Brien \"x\"")}})));
  EXPECT_EQ(doc->DataSource().RecordCount(), 1);
  EXPECT_EQ(doc->DataSource().FieldText("qty"), "1.5");  // field names in any case
  // Saved and reopened: the values come back from the settings block.
  const TDataSourceSection section = doc->DataSource().Section();
  auto other = std::make_unique<TLabelDocument>(&shell, &view, &prompt);
  EXPECT_TRUE(ReopenDataSource(*other, section, true));
  // The statement holds only a ? for the name, so finding one record again shows that the value
  // was restored along with it.
  EXPECT_EQ(other->DataSource().RecordCount(), 1);
}

// The connection is good and only the column is unknown, so opening gets as far as the statement.
// The failure must leave neither an open source nor fields behind, and give a single message.
TEST_F(DocumentDataSource, FailedStatementLeavesNoDataSource) {
  TDataSourceResult r = Result();
  r.Statement = "Select [Nope]From [Sheet1$]";
  EXPECT_FALSE(ApplyDataSourceResult(*doc, r));
  EXPECT_FALSE(doc->DataSource().IsOpen());
  EXPECT_TRUE(doc->Variables().DatabaseFields.empty());
  ASSERT_EQ(prompt.captions.size(), 1);
  EXPECT_EQ(prompt.captions[0], "error");
}

TEST_F(DocumentDataSource, CloseIsRefusedWhileAFieldIsInUse) {
  ASSERT_TRUE(ApplyDataSourceResult(*doc, Result()));
  TOAText* text = BoundText("Name");
  doc->SetModified(false);
  // The command returns true although the source stays open, so its result does not tell whether
  // the source was closed.
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmCloseDataSource));
  EXPECT_TRUE(doc->DataSource().IsOpen());
  ASSERT_EQ(prompt.texts.size(), 1);
  EXPECT_EQ(prompt.texts[0], "The data source is in use and cannot be closed.");
  EXPECT_FALSE(doc->Modified());

  // Disconnect does not ask; the binding goes with the next refresh.
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmDisconnectDataSource));
  EXPECT_FALSE(doc->DataSource().IsOpen());
  EXPECT_TRUE(doc->Variables().DatabaseFields.empty());
  // Disconnecting also drops the settings block, so the dialog's choices are not kept for next
  // time.
  EXPECT_TRUE(doc->DataSource().SettingsBlock().isEmpty());
  EXPECT_FALSE(shell.states.dataSource);
  PerformDocumentCommand(*doc, dmRefreshVariables);
  EXPECT_EQ(text->VarType(), vkFixed);
}

TEST_F(DocumentDataSource, CloseWithoutBindingsAndResetSettings) {
  // No text is bound to a field here, so the close below goes through without a message.
  ASSERT_TRUE(ApplyDataSourceResult(*doc, Result()));
  EXPECT_FALSE(doc->DataSource().SettingsBlock().isEmpty());
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmResetDataSourceSettings));
  EXPECT_TRUE(doc->DataSource().SettingsBlock().isEmpty());
  EXPECT_TRUE(doc->DataSource().IsOpen());  // only the settings go
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmCloseDataSource));
  EXPECT_FALSE(doc->DataSource().IsOpen());
  EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(DocumentDataSource, SectionRoundTripRestoresTheRecord) {
  ASSERT_TRUE(ApplyDataSourceResult(*doc, Result()));
  MoveToRecord(*doc, 3);
  // Goes through the document's stored form rather than taking Section() directly, so the
  // conversion both ways is covered too.
  const TDataSourceSection section = TDataSourceSection::FromStored(doc->StoredDataSource());
  EXPECT_EQ(section.RecordNumber, 3);
  EXPECT_EQ(section.Statement, "Select [Name],[Code],[Qty]From [Sheet1$]");

  auto other = std::make_unique<TLabelDocument>(&shell, &view, &prompt);
  other->Variables().DatabaseFields = doc->Variables().DatabaseFields;  // as the file holds them
  // Set to 0 because a fresh apply gives 1: if reopening rebuilt the fields, the check below would
  // find 1.
  other->Variables().DatabaseFields[0].TrimValue = 0;
  ASSERT_TRUE(ReopenDataSource(*other, section, true));
  EXPECT_EQ(other->DataSource().RecordNumber(), 3);
  EXPECT_EQ(other->Variables().GetVariableValue("Name", vkDatabaseField), "O'Brien \"x\"");
  EXPECT_EQ(other->Variables().DatabaseFields[0].TrimValue, 0);  // the stored fields stay as stored
  EXPECT_EQ(other->DataSource().SettingsBlock(), doc->DataSource().SettingsBlock());
  EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(DocumentDataSource, ReopeningWithTheDataFileGone) {
  ASSERT_TRUE(ApplyDataSourceResult(*doc, Result()));
  // Taken while the source is open, so the section is active and still names the workbook removed
  // next.
  const TDataSourceSection section = doc->DataSource().Section();
  ASSERT_TRUE(QFile::remove(workbook));

  auto other = std::make_unique<TLabelDocument>(&shell, &view, &prompt);
  other->Variables().DatabaseFields = doc->Variables().DatabaseFields;
  EXPECT_FALSE(ReopenDataSource(*other, section, true));
  ASSERT_EQ(prompt.texts.size(), 1);
  EXPECT_EQ(prompt.texts[0], "File not exist:\n" + workbook);
  EXPECT_TRUE(other->Variables().DatabaseFields.empty());
  EXPECT_FALSE(other->DataSource().IsOpen());
  // An inactive section means that a label saved now would not look for the lost file again.
  EXPECT_FALSE(other->DataSource().Section().Active);

  // Without the file check (the oldest versions) the open itself fails and says so; the
  // label drops the source just the same, so that saving and loading again agree.
  auto old = std::make_unique<TLabelDocument>(&shell, &view, &prompt);
  old->Variables().DatabaseFields = doc->Variables().DatabaseFields;
  EXPECT_FALSE(ReopenDataSource(*old, section, false));
  // The count is 2 because the first document's message is still in the shared prompt.
  EXPECT_EQ(prompt.texts.size(), 2);
  EXPECT_TRUE(old->Variables().DatabaseFields.empty());
  EXPECT_FALSE(old->StoredDataSource().Active);
}

TEST_F(DocumentDataSource, InactiveSectionOpensNothing) {
  // A default section is inactive. That is the normal state of a label without data, so reopening
  // returns false but shows no message.
  TDataSourceSection section;
  EXPECT_FALSE(ReopenDataSource(*doc, section, true));
  EXPECT_TRUE(prompt.texts.isEmpty());
  EXPECT_FALSE(doc->StoredDataSource().Active);
}

TEST_F(DocumentDataSource, LabelFileSavesAndReopensTheSource) {
  ASSERT_TRUE(ApplyDataSourceResult(*doc, Result()));
  TOAText* text = BoundText("Name");
  MoveToRecord(*doc, 2);
  const QString label = dir.filePath("label.zkf");
  QString error;
  ASSERT_TRUE(SaveToFile(*doc, label, &error)) << error.toStdString();

  auto loaded = std::make_unique<TLabelDocument>(&shell, &view, &prompt);
  ASSERT_TRUE(LoadFromFile(*loaded, label).ok());
  ASSERT_TRUE(loaded->DataSource().IsOpen());
  EXPECT_EQ(loaded->DataSource().RecordNumber(), 2);
  EXPECT_EQ(loaded->Variables().GetVariableValue("Name", vkDatabaseField), "Pear");
  EXPECT_TRUE(prompt.texts.isEmpty());
  Q_UNUSED(text);

  // The data file is gone: the label opens without its data source and says why.
  ASSERT_TRUE(QFile::remove(workbook));
  auto orphan = std::make_unique<TLabelDocument>(&shell, &view, &prompt);
  // Loading succeeds even though the data source cannot be opened: a lost data file must not cost
  // the user the label.
  ASSERT_TRUE(LoadFromFile(*orphan, label).ok());
  EXPECT_FALSE(orphan->DataSource().IsOpen());
  ASSERT_EQ(prompt.texts.size(), 1);
  EXPECT_EQ(prompt.texts[0], "File not exist:\n" + workbook);
  EXPECT_TRUE(orphan->Variables().DatabaseFields.empty());
  EXPECT_FALSE(orphan->StoredDataSource().Active);
  // The bound text stays on the label although its field list is gone.
  EXPECT_EQ(orphan->Objects().Count(), 1);
}

}  // namespace
}  // namespace stikora

namespace stikora {
namespace {

// A large table opens under the wait cursor with the windows kept painted: timers still run
// while its rows are read, and the cursor is back afterwards.
TEST_F(DocumentDataSource, LargeTableShowsTheWaitCursorAndKeepsPainting) {
  test::TSheet big{QStringLiteral("Sheet1"), {{QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("Qty")}}};
  for (int i = 0; i < 2500; ++i) big.rows.push_back({QStringLiteral("Item %1").arg(i), QString::number(i), i});
  QString error;
  // Replaces the small workbook from SetUp under the same path, so Result() needs no change.
  ASSERT_TRUE(test::WriteXlsx(workbook, {big}, &error)) << error.toStdString();
  bool sawWaitCursor = false;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    // Once seen, the cursor stays noted: later ticks may come when it is no longer set.
    sawWaitCursor = sawWaitCursor || (cursor && cursor->shape() == Qt::WaitCursor);
  });
  // A zero interval fires whenever events are processed. The test runs no event loop between start
  // and stop, so a tick can only come from inside ApplyDataSourceResult.
  tick.start(0);
  ASSERT_TRUE(ApplyDataSourceResult(*doc, Result()));
  tick.stop();
  EXPECT_TRUE(sawWaitCursor);
  // Null means that each override was taken back; one left on the stack would keep the wait cursor
  // showing.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(doc->DataSource().RecordCount(), 2500);
}

}  // namespace
}  // namespace stikora
