// A database job against a SQLite table.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "data/VariableKind.h"
#include "printing/SqlJobRecords.h"
#include "PrintJobSupport.h"

namespace stikora {
namespace {

// Prints labels from a three-row SQLite table and checks the bytes that reach the port, first with
// one label per record and then with the number of copies read from a column. The fixture holds
// the temporary directory of the database file and the name of the Qt connection, which it removes
// after the test body's query has gone out of scope. The test runs its query before wrapping it as
// the job's record source, and uses the same source for both jobs.
struct SqlRecordJob : test::CommandFixture {
  QTemporaryDir dir;
  QString connection = QStringLiteral("printjob-sqlite");

  void TearDown() override {
    QSqlDatabase::removeDatabase(connection);
    CommandFixture::TearDown();
  }
};

TEST_F(SqlRecordJob, OneLabelPerRecordWithItsFieldValues) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(dir.filePath(QStringLiteral("items.db")));
    ASSERT_TRUE(db.open());
    QSqlQuery make(db);
    ASSERT_TRUE(make.exec(QStringLiteral("CREATE TABLE items (name TEXT, qty INTEGER)")));
    for (const char* row : {"('bolt', 1)", "('nut', 2)", "('washer', 3)"})
      ASSERT_TRUE(make.exec(QStringLiteral("INSERT INTO items VALUES ") + QLatin1String(row)));
  }
  QSqlQuery query(QSqlDatabase::database(connection));
  // Ordering by rowid gives the records in the order of insertion, on which the expected outlines
  // rely.
  ASSERT_TRUE(query.exec(QStringLiteral("SELECT name, qty FROM items ORDER BY rowid")));
  TSqlJobRecords records(std::move(query));
  ASSERT_EQ(records.RecordCount(), 3);

  doc->Variables().DatabaseFields.push_back(TDatabaseFieldVar{.FieldName = QStringLiteral("name")});
  auto& t = Add<TOAText>();
  t.SetUsePrnFont(1);
  t.SetBounds(0, 0, 40, 20);
  t.SetVarType(vkDatabaseField);
  t.SetVarName(QStringLiteral("name"));

  test::NotingJobPort jobPort;
  TPrintJobEnv env{ctx, &jobPort, &records, nullptr, {}};
  TPrintJobParams params;
  params.N = 3;
  EXPECT_EQ(PrintJob(*doc, params, env), TPrintOutcome::Printed);
  EXPECT_EQ(test::Outline(port.Bytes()), QStringList({"H", "A0,0:bolt", "P1", "H", "A0,0:nut", "P1", "H", "B",
                                                      "A0,0:washer", "P1"}));
  EXPECT_EQ(records.RecordNumber(), 1);  // back at the first record

  // Copies from the qty column: 1 + 2 + 3 labels.
  port.Clear();
  // N is still 3 from the first job, yet six labels are expected, because each record now adds its
  // own qty.
  params.CopiesFieldDisabled = true;
  params.QuantityField = QStringLiteral("qty");
  EXPECT_EQ(PrintJob(*doc, params, env), TPrintOutcome::Printed);
  EXPECT_EQ(test::Outline(port.Bytes()).filter(QStringLiteral("A0,0:")),
            QStringList({"A0,0:bolt", "A0,0:nut", "A0,0:nut", "A0,0:washer", "A0,0:washer", "A0,0:washer"}));
}

}  // namespace
}  // namespace stikora
