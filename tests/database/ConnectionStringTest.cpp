// Connection strings: the stored forms, their login parts, the password rule and the mapping
// to this system's drivers.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "database/ConnectionString.h"

namespace stikora {
namespace {

// The identifier selects the form, and the text is compared exactly, down to key spelling and the
// final semicolon. Identifier 27 appends a backslash even to a path with forward slashes, and 42
// gives the same form as 0, dropping its path.
TEST(ConnectionString, BuiltFormsPerDriverIdentifier) {
  struct Case {
    int id;
    const char* name;
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {25, "", "C:\\db\\a.mdb", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\db\\a.mdb;User Id=admin;Password=;"},
      {27, "", "/data/csv", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/csv\\;Extended Properties=\"text;FMT=Delimited;\";"},
      {111, "srv", "stock", "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=stock;Userid=sa;Integrated Security=SSPI;"},
      // 277: the folder of the path without its final separator.
      {277, "Texts", "C:\\data\\x.txt", "Driver=Texts;Data ID=277;Dbq=C:\\data;"},
      {277, "Texts", "/data/x.txt", "Driver=Texts;Data ID=277;Dbq=/data;"},
      {790, "", "/tmp/a.xls",
       "Provider=Microsoft.Jet.OLEDB.4.0;Password=\"\";User ID=Admin;Data Source=/tmp/a.xls;Mode=Share Deny None;"
       "Extended Properties=\"Excel 8.0;HDR=Yes;\";"},
      {-1, "", "/tmp/s.db", "Provider=SQLite;Data Source=/tmp/s.db;"},
      {0, "Stock", "", "Provider=MSDASQL.1;Persist Security Info=False;Data Source=Stock;"},
      {42, "Stock", "/ignored", "Provider=MSDASQL.1;Persist Security Info=False;Data Source=Stock;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(BuildConnectionString(c.id, QString::fromUtf8(c.name), QString::fromUtf8(c.path)),
              QString::fromUtf8(c.expected));
  }
}

// In the rows that yield a user, "User ID=" comes first and ";Password" after it, spelled exactly
// so. The built strings break that order or spelling, and their user comes back empty.
TEST(ConnectionString, UserAndPasswordRule) {
  struct Case {
    QString connection;
    const char* user;
    const char* password;
    const char* why;
  };
  const Case cases[] = {
      {BuildConnectionString(790, {}, "/a.xls"), "", "", "Excel: ;Password comes before User ID="},
      {BuildConnectionString(25, {}, "/a.mdb"), "", "", "Access writes User Id with a small d"},
      {BuildConnectionString(111, "s", "d"), "", "", "SQL Server string has Userid without a space"},
      {BuildConnectionString(0, "dsn", {}), "", "", "no user at all"},
      {"Provider=MSDASQL.1;User ID=bob;Password=pw;Data Source=x;", "bob", "pw", "password ends at the next ;"},
      {"Provider=MSDASQL.1;User ID=bob;Password=pw", "bob", "pw", "password runs to the end"},
      {"Provider=MSDASQL.1;User ID=bob;Password=\"a;b\";", "bob", "a;b", "quoted password keeps its ;"},
      {"Provider=MSDASQL.1;user id=bob;password=pw;", "", "", "both searches are case-sensitive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(ConnectionUser(c.connection), QString::fromUtf8(c.user));
    // The password is compared only where a user is expected; in the other rows the empty password
    // column checks nothing.
    if (*c.user) {
      EXPECT_EQ(ConnectionPassword(c.connection), QString::fromUtf8(c.password));
    }
  }
}

// Only the value goes; the key and the pairs around it stay. Unlike the login lookup above, this
// accepts PWD and pwd as well, and it must take quoted or braced values whole: cutting {s;3} at
// its first semicolon would leave "3}" of the password in the stored string.
TEST(ConnectionString, PasswordIsNeverKept) {
  struct Case {
    QString connection;
    QString stored;
  };
  // This string carries Password="" with its quotes, and comparing it with itself shows that they
  // are left in place.
  const QString excel = BuildConnectionString(790, {}, "/a.xls");
  const Case cases[] = {
      {"Provider=MSDASQL.1;User ID=bob;Password=secret;Data Source=x;", "Provider=MSDASQL.1;User ID=bob;Password=;Data Source=x;"},
      {"User ID=bob;Password=secret", "User ID=bob;Password="},
      {"DSN=pg;UID=bob;PWD=s3;", "DSN=pg;UID=bob;PWD=;"},
      {"DSN=pg;uid=bob;pwd={s;3};Port=1;", "DSN=pg;uid=bob;pwd=;Port=1;"},
      {"User ID=bob;Password=\"a;b\";Data Source=x;", "User ID=bob;Password=;Data Source=x;"},
      {excel, excel},  // its password value is empty already
      {BuildConnectionString(25, {}, "/a.mdb"), BuildConnectionString(25, {}, "/a.mdb")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.connection.toStdString());
    EXPECT_EQ(WithoutPassword(c.connection), c.stored);
  }
}

TEST(ConnectionString, DataSourceValueAndPairs) {
  EXPECT_EQ(DataSourceValue(BuildConnectionString(790, {}, "/x/a b.xls")), "/x/a b.xls");
  EXPECT_EQ(DataSourceValue(BuildConnectionString(0, "Stock", {})), "Stock");
  // DSN is a different key from Data Source, so the result is empty.
  EXPECT_EQ(DataSourceValue("DSN=pg;"), "");
  // The key is found in any case, and the semicolons inside the quotes belong to the value.
  EXPECT_EQ(ConnectionValue(BuildConnectionString(27, {}, "/d"), "extended properties"), "text;FMT=Delimited;");
  // Spaces around the equals sign are dropped, and a doubled quote inside a quoted value stands
  // for one.
  EXPECT_EQ(ConnectionValue("A=1;B = \"x\"\"y\";", "b"), "x\"y");
  EXPECT_EQ(LocalPath("C:\\Labels\\data\\"), "C:/Labels/data");
}

TEST(ConnectionString, MapsToTheDriversOfThisSystem) {
  QTemporaryDir dir;
  // A workbook is told apart by its first bytes, not by its name.
  const QString zipNamedXls = dir.filePath("zip.xls");
  QFile f(zipNamedXls);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Zip files, and so .xlsx workbooks, begin with these four bytes. The "r" is no hex digit and so
  // ends the \x04 escape; a letter from a to f there would be read into it.
  f.write("PK\x03\x04rest");
  // Closing writes out the buffered bytes, which must be on disk before the mapping looks at the
  // file.
  f.close();

  struct Case {
    QString connection;
    TSourceKind kind;
    QString path;
    QString odbc;
    const char* why;
  };
  // The paths under /n do not exist, so the extension decides there. For ODBC targets the string
  // is rebuilt from the parts the driver needs: identifier 277 keeps its driver, now in braces,
  // and its folder, but loses Data ID, and Path stays empty.
  const Case cases[] = {
      {BuildConnectionString(790, {}, "/n/a.xlsx"), TSourceKind::Xlsx, "/n/a.xlsx", {}, "missing .xlsx by its name"},
      {BuildConnectionString(790, {}, "/n/a.xls"), TSourceKind::Xls, "/n/a.xls", {}, "missing .xls by its name"},
      {BuildConnectionString(790, {}, zipNamedXls), TSourceKind::Xlsx, zipNamedXls, {}, "zip content named .xls"},
      {BuildConnectionString(27, {}, "C:\\csv"), TSourceKind::TextFolder, "C:/csv", {}, "Windows folder path"},
      {BuildConnectionString(27, {}, "/d/csv"), TSourceKind::TextFolder, "/d/csv", {}, "folder"},
      {BuildConnectionString(-1, {}, "/d/s.db"), TSourceKind::Sqlite, "/d/s.db", {}, "SQLite file"},
      {BuildConnectionString(25, {}, "/d/a.mdb"), TSourceKind::Odbc, "/d/a.mdb", "DRIVER={MDBTools};DBQ=/d/a.mdb;", "Access"},
      {BuildConnectionString(111, "srv", "stock"), TSourceKind::Odbc, {}, "DRIVER={FreeTDS};SERVER=srv;DATABASE=stock;", "SQL Server"},
      {BuildConnectionString(0, "Stock", {}), TSourceKind::Odbc, {}, "DSN=Stock;", "data source name"},
      {"DSN=pg;UID=u;", TSourceKind::Odbc, {}, "DSN=pg;", "plain ODBC form"},
      {BuildConnectionString(277, "SQLite3", "/d/x.db"), TSourceKind::Odbc, {}, "DRIVER={SQLite3};Dbq=/d;", "driver with folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const TConnectionTarget t = MapConnectionString(c.connection);
    EXPECT_EQ(t.Kind, c.kind);
    EXPECT_EQ(t.Path, c.path);
    EXPECT_EQ(t.OdbcConnect, c.odbc);
    EXPECT_TRUE(t.Error.isEmpty()) << t.Error;
  }
  // The login is kept out of OdbcConnect, as the "DSN=pg;" row shows, and handed over in User and
  // Password.
  EXPECT_EQ(MapConnectionString("DSN=pg;UID=u;PWD=p;").User, "u");
  EXPECT_EQ(MapConnectionString("DSN=pg;UID=u;PWD=p;").Password, "p");
}

TEST(ConnectionString, UnmappableStringsSayWhatIsMissing) {
  const TConnectionTarget provider = MapConnectionString("Provider=OraOLEDB.Oracle;Data Source=x;");
  EXPECT_EQ(provider.Kind, TSourceKind::Unknown);
  // Checks only that the message names the provider, so its wording can change.
  EXPECT_TRUE(provider.Error.contains("OraOLEDB.Oracle")) << provider.Error;
  // In turn: a provider without a data source, the ODBC provider without a name, a null string,
  // separators with no usable pair, and a quote left open. Each must come back as Unknown with a
  // message.
  for (const QString& s : {QString("Provider=Microsoft.Jet.OLEDB.4.0;"), QString("Provider=MSDASQL.1;"), QString(),
                           QString(";;==;\""), QString("Provider=\"unterminated")}) {
    SCOPED_TRACE(s.toStdString());
    const TConnectionTarget t = MapConnectionString(s);
    EXPECT_EQ(t.Kind, TSourceKind::Unknown);
    EXPECT_FALSE(t.Error.isEmpty());
  }
}

}  // namespace
}  // namespace stikora
