// ODBC through unixODBC: a private PostgreSQL server on loopback reached by a data source name
// from an odbc.ini the test writes, and a SQLite file through the SQLite ODBC driver.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "database/ConnectionString.h"
#include "database/DataConnection.h"
#include "database/DataSourceSection.h"
#include "database/DocumentDataSource.h"
#include "database/OdbcSources.h"
#include "database/Statement.h"
#include "Fixtures.h"

namespace stikora {
namespace {

// One server, one SQLite file and one odbc.ini serve the whole suite, so a test that changes the
// items table changes it for the tests after it. Setup failures are kept in startError, and the
// assertion in SetUp then fails each test before its body runs.
class Odbc : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = new test::TPostgresServer;
    QString error;
    startError = server->Start(&error) ? QString() : error;
    // The items rows equal those of ItemsSheet, in the same order, so both data sources hold the
    // same records. Double quotes keep the capitals, which PostgreSQL would otherwise fold to
    // lower case.
    if (startError.isEmpty() &&
        !server->Sql("CREATE TABLE items (\"Name\" text, \"Code\" text, \"Qty\" numeric);"
                     "INSERT INTO items VALUES ('Apple','A-1',12),('Pear','P-2',5),('O''Brien \"x\"','Q-3',1.5),"
                     "('Plum','007',30);"
                     "CREATE TABLE \"Mixed Case\" (\"a b\" int); INSERT INTO \"Mixed Case\" VALUES (7);",
                     &error))
      startError = error;
    // A SQLite file reached through the SQLite ODBC driver, by data source name.
    sqliteFile = new QTemporaryDir;
    if (!test::WriteSqlite(sqliteFile->filePath("odbc.db"), {test::ItemsSheet("items")}, &error)) startError = error;
    // Appending has to come after Start, which opens the same file for plain writing and so would
    // truncate this entry.
    QFile ini(server->OdbcIni());
    if (ini.open(QIODevice::Append))
      ini.write(("\n[StikoraLite]\nDriver=SQLite3\nDatabase=" + sqliteFile->filePath("odbc.db") + "\n").toUtf8());
    // unixODBC takes the user's sources from the file ODBCINI names, so it must be set before the
    // first test looks up StikoraPg.
    qputenv("ODBCINI", QFile::encodeName(server->OdbcIni()));
  }
  static void TearDownTestSuite() {
    delete server;
    delete sqliteFile;
    qunsetenv("ODBCINI");
  }
  void SetUp() override { ASSERT_TRUE(startError.isEmpty()) << startError.toStdString(); }

  static inline test::TPostgresServer* server = nullptr;
  static inline QTemporaryDir* sqliteFile = nullptr;
  static inline QString startError;
};

TEST_F(Odbc, DataSourcesAreListedFromOdbcIni) {
  bool pg = false, lite = false;
  // The list may hold other sources of the machine, so the two entries are looked up by name
  // rather than by position or count.
  for (const TOdbcSource& s : ReadOdbcSources()) {
    if (s.Name == "StikoraPg") {
      pg = true;
      EXPECT_TRUE(s.UserEntry);
      EXPECT_EQ(s.Server, "127.0.0.1");
      EXPECT_EQ(OdbcSourceConnectionString(s), "Provider=MSDASQL.1;Persist Security Info=False;Data Source=StikoraPg;");
    }
    lite = lite || s.Name == "StikoraLite";
  }
  EXPECT_TRUE(pg);
  EXPECT_TRUE(lite);
  // This asks for a driver registered with unixODBC by name; the StikoraPg entry itself points at
  // the driver library by path.
  EXPECT_TRUE(InstalledOdbcDrivers().contains("PostgreSQL Unicode"));
}

TEST_F(Odbc, PostgresTableThroughTheStoredForm) {
  TDataConnection c;
  QString error;
  ASSERT_TRUE(c.Open(BuildConnectionString(0, "StikoraPg", {}), &error)) << error.toStdString();
  EXPECT_EQ(c.Kind(), TSourceKind::Odbc);
  EXPECT_TRUE(c.TableNames().contains("items"));
  // PostgreSQL quotes names in double quotes; the stored brackets become those.
  EXPECT_EQ(c.Quote("Sheet1$"), "\"Sheet1$\"");
  QStringList names;
  for (const TFieldInfo& f : c.Fields("items")) names << f.Name;
  // Order counts: names goes into the SELECT below, and Rows[3] is compared in this column order.
  ASSERT_EQ(names, QStringList({"Name", "Code", "Qty"}));

  TRecordSet rs;
  ASSERT_TRUE(c.Run(SelectStatement(names, "items"), {}, &rs, &error)) << error.toStdString();
  ASSERT_EQ(rs.Rows.size(), 4u);
  EXPECT_EQ(rs.Rows[3], QStringList({"Plum", "007", "30"}));
  // Names with spaces and capitals need the driver's quoting to work at all.
  ASSERT_TRUE(c.Run(SelectStatement({"a b"}, "Mixed Case"), {}, &rs, &error)) << error.toStdString();
  EXPECT_EQ(rs.Rows.front().front(), "7");
}

TEST_F(Odbc, PostgresFilterValuesAreBound) {
  TDataConnection c;
  QString error;
  ASSERT_TRUE(c.Open(BuildConnectionString(0, "StikoraPg", {}), &error)) << error.toStdString();
  // The first value equals a stored name; the others would close a string literal or a quoted name
  // if pasted into the statement. Bound as data they match no row, hence 1, 0 and 0 rows.
  for (const char* typed : {"O'Brien \"x\"", "x'; DROP TABLE items; --", "\") OR (1=1) --"}) {
    SCOPED_TRACE(typed);
    const std::vector<TFilterCondition> conditions = {{false, "Name", 0, StoredFilterValue(typed)}};
    TRecordSet rs;
    ASSERT_TRUE(c.Run(SelectStatement({"Name", "Qty"}, "items", conditions), c.ConditionValues("items", conditions), &rs,
                      &error))
        << error.toStdString();
    EXPECT_EQ(rs.Rows.size(), QString(typed).startsWith("O'") ? 1u : 0u);
  }
  const std::vector<TFilterCondition> numeric = {{false, "Qty", 5, StoredFilterValue("12")}};
  TRecordSet rs;
  ASSERT_TRUE(c.Run(SelectStatement({"Name"}, "items", numeric, {{"Qty", false}}), c.ConditionValues("items", numeric), &rs,
                    &error))
      << error.toStdString();
  ASSERT_EQ(rs.Rows.size(), 2u);
  EXPECT_EQ(rs.Rows[0][0], "Apple");
  // The table is still there, so the DROP TABLE text was compared as a value and not executed.
  EXPECT_TRUE(c.TableNames().contains("items"));
}

TEST_F(Odbc, SqliteThroughTheOdbcDriver) {
  TDataConnection c;
  QString error;
  ASSERT_TRUE(c.Open(BuildConnectionString(0, "StikoraLite", {}), &error)) << error.toStdString();
  EXPECT_EQ(c.Kind(), TSourceKind::Odbc);
  EXPECT_TRUE(c.TableNames().contains("items"));
  // WriteSqlite declares Code as TEXT because its cells are strings, so 007 is matched with its
  // zeros; as a number it would be 7.
  const std::vector<TFilterCondition> conditions = {{false, "Code", 0, StoredFilterValue("007")}};
  TRecordSet rs;
  ASSERT_TRUE(c.Run(SelectStatement({"Name", "Code"}, "items", conditions), c.ConditionValues("items", conditions), &rs,
                    &error))
      << error.toStdString();
  ASSERT_EQ(rs.Rows.size(), 1u);
  EXPECT_EQ(rs.Rows[0], QStringList({"Plum", "007"}));
}

// Labels never keep a password: reopening a source that logs in with one asks for it, once.
TEST_F(Odbc, APasswordTheLabelDoesNotKeepIsAskedWhenReopening) {
  QString error;
  // The semicolon in the password is also the separator of connection strings, so the password has
  // to survive being put into one.
  ASSERT_TRUE(server->Sql("CREATE ROLE guarded LOGIN PASSWORD 'S3cret;x'; GRANT SELECT ON items TO guarded;", &error))
      << error.toStdString();
  // Without this rule the trust setting would admit guarded with any password, and the wrong one
  // below would open.
  ASSERT_TRUE(server->RequirePassword("guarded", &error)) << error.toStdString();
  TDataSourceSection section;
  section.Active = true;
  section.ConnectionString = "Provider=MSDASQL.1;Persist Security Info=True;User ID=guarded;Password=;Data Source=StikoraPg";
  section.Statement = SelectStatement({"Name"}, "items");
  TDocumentDataSource source;
  QString message;
  using TReopen = TDocumentDataSource::TReopen;
  EXPECT_EQ(source.Reopen(section, true, &message), TReopen::Failed);  // nobody to ask
  EXPECT_FALSE(message.isEmpty());

  QStringList asked;
  // Makes a prompt callback that logs the user name it is asked for; a nullptr password stands for
  // cancelling the prompt.
  const auto answer = [&asked](const char* password) {
    return [&asked, password](const QString& user) -> std::optional<QString> {
      asked << user;
      return password ? std::optional<QString>(QString::fromUtf8(password)) : std::nullopt;
    };
  };
  EXPECT_EQ(source.Reopen(section, true, &message, answer(nullptr)), TReopen::Failed);  // cancelled
  EXPECT_EQ(source.Reopen(section, true, &message, answer("wrong")), TReopen::Failed);
  // One entry each for the cancelled and the wrong attempt: a refused password is not asked for
  // again within the same Reopen.
  EXPECT_EQ(asked, QStringList({"guarded", "guarded"}));
  ASSERT_EQ(source.Reopen(section, true, &message, answer("S3cret;x")), TReopen::Opened) << message.toStdString();
  EXPECT_EQ(source.RecordCount(), 4);
  EXPECT_FALSE(source.StoredConnectionString().contains("S3cret"));
}

TEST_F(Odbc, MissingDriversAndSourcesAreNamed) {
  // One connection object goes through three failed opens in a row, so each has to leave it fit
  // for the next.
  TDataConnection c;
  QString error;
  EXPECT_FALSE(c.Open(BuildConnectionString(0, "NoSuchSource", {}), &error));
  EXPECT_TRUE(error.contains("NoSuchSource")) << error.toStdString();
  EXPECT_FALSE(c.Open("Driver={No Such Driver};Dbq=/tmp;", &error));
  EXPECT_TRUE(error.contains("No Such Driver")) << error.toStdString();
  // A server that does not answer: the driver's own message, no crash.
  EXPECT_FALSE(c.Open(QStringLiteral("Driver={PostgreSQL Unicode};Servername=127.0.0.1;Port=%1;Database=postgres;"
                                     "Username=test;")
                          .arg(server->Port() == 1 ? 2 : 1),
                      &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace stikora
