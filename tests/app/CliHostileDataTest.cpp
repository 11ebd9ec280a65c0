// stikora-cli print with values from a data file (delimited text, a SQLite database) that must
// not become printer commands: the job fails before anything reaches the file port and says
// which record, field and character; values the commands can carry print and read back.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/CliRun.h"
#include "support/ParsedStream.h"

namespace stikora {
namespace {

using test::ParseStream;
using test::ReadBytes;
using test::RunCli;
using test::TCliResult;
using test::WriteBytes;

// A printer-font text and a screen-font text of Name, a Code 128 and a QR symbol of Code, and a
// printer-font text of Counter1.
QByteArray LabelJson() {
  const auto text = [](double top, int type, const char* var, bool printerFont) {
    QJsonObject o{{"kind", "text"}, {"text", "x"},      {"absLeft", 2}, {"absTop", top},
                  {"varType", type}, {"varName", var}, {"fontSizePt", 10}};
    if (printerFont) {
      o.insert("usePrnFont", 1);
      o.insert("prnFontIdx", 3);
    }
    return o;
  };
  const auto barcode = [](int type, double left, const char* content) {
    return QJsonObject{{"kind", "barcode"}, {"barCodeType", type}, {content, "1"},    {"absLeft", left},
                       {"absTop", 16},      {"varType", 1},        {"varName", "Code"}};
  };
  const QJsonObject label{
      {"page", QJsonObject{{"labelWidth", 800}, {"labelHeight", 500}, {"paperWidth", 800}, {"paperHeight", 500}}},
      {"objects", QJsonArray{text(2, 1, "Name", true), text(8, 1, "Name", false), barcode(8, 2, "text"),
                             barcode(21, 50, "data"), text(40, 4, "Counter1", true)}},
      {"variables",
       QJsonObject{{"databaseFields", QJsonArray{QJsonObject{{"fieldName", "Name"}}, QJsonObject{{"fieldName", "Code"}}}},
                   {"counters", QJsonArray{QJsonObject{{"name", "Counter1"}, {"currentValue", "0001"}, {"limit", "9999"}}}}}}};
  return QJsonDocument(label).toJson();
}

// A cell of a comma-separated file, quoted.
QByteArray Cell(const QString& value) { return '"' + value.toUtf8().replace("\"", "\"\"") + '"'; }

struct Row {
  QString name, code;
};

class CliHostileData : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    label = dir.filePath(QStringLiteral("Item.zkf"));
    out = dir.filePath(QStringLiteral("printer.prn"));
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("item.json")), LabelJson()));
    const TCliResult built = RunCli({"build", dir.filePath(QStringLiteral("item.json")), "-o", label}, dir.path());
    ASSERT_EQ(built.code, 0) << built.err.toStdString();
  }
  QString Csv(const std::vector<Row>& rows) {
    QByteArray text = "Name,Code\r\n";
    for (const Row& r : rows) text += Cell(r.name) + ',' + Cell(r.code) + "\r\n";
    const QString path = dir.filePath(QStringLiteral("rows.csv"));
    EXPECT_TRUE(WriteBytes(path, text));
    return path;
  }
  QString Sqlite(const std::vector<Row>& rows) {
    const QString path = dir.filePath(QStringLiteral("rows%1.db").arg(++databases));
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
      db.setDatabaseName(path);
      EXPECT_TRUE(db.open());
      QSqlQuery make(db);
      EXPECT_TRUE(make.exec(QStringLiteral("CREATE TABLE items (Name TEXT, Code TEXT)")));
      EXPECT_TRUE(make.prepare(QStringLiteral("INSERT INTO items VALUES (?, ?)")));
      for (const Row& r : rows) {
        make.addBindValue(r.name);
        make.addBindValue(r.code);
        EXPECT_TRUE(make.exec());
      }
    }
    QSqlDatabase::removeDatabase(path);
    return path;
  }
  TCliResult Print(const QString& data, int labels) {
    QFile::remove(out);
    return RunCli({"print", label, "--data", data, "--port", "file:" + out, "-n", QString::number(labels), "--no-save"},
                  dir.path());
  }

  QTemporaryDir dir;
  QString label, out;
  int databases = 0;
};

// Each value in the second of three records, from a delimited file and from a database.
TEST_F(CliHostileData, AValueThatWouldAddCommandsFailsTheJobAndNothingIsSent) {
  struct Case {
    const char* what;
    Row row;
    const char* where;  // field and object the message names
    const char* fault;
  } cases[] = {
      {"a cell with CR LF", {"multi\r\nP77,1\r\nline", "A-2"}, "field Name of object", "U+000D at character 6"},
      {"a quote closed early", {"a\"\r\nP50,1\r\n", "A-2"}, "field Name of object", "U+000D at character 3"},
      {"LF alone", {"a\nP9,1", "A-2"}, "field Name of object", "U+000A at character 2"},
      {"ESC", {"\x1b" "E", "A-2"}, "field Name of object", "U+001B at character 1"},
      {"an unpaired quote", {"5\" disk", "A-2"}, "field Name of object", "unpaired double quote at character 2"},
      {"a barcode's data", {"fine", "C\r\nP9,1"}, "field Code of object", "U+000D at character 2"},
  };
  for (const Case& c : cases) {
    const std::vector<Row> rows = {{"one", "A-1"}, c.row, {"three", "A-3"}};
    for (const QString& data : {Csv(rows), Sqlite(rows)}) {
      SCOPED_TRACE(testing::Message() << c.what << " from " << data.toStdString());
      const TCliResult run = Print(data, 3);
      EXPECT_EQ(run.code, 1) << run.err.toStdString();
      EXPECT_TRUE(ReadBytes(out).isEmpty()) << ReadBytes(out).toStdString();
      EXPECT_TRUE(run.err.contains(QStringLiteral("Record 2: Cannot send ") + QLatin1String(c.where)))
          << run.err.toStdString();
      EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.fault))) << run.err.toStdString();
      EXPECT_TRUE(run.err.contains(QStringLiteral("print failed"))) << run.err.toStdString();
    }
  }
}

TEST_F(CliHostileData, ValuesTheCommandsCarryPrintAndReadBack) {
  const std::vector<Row> rows = {{"say \"hi\"", "A-1"}, {"C:\\dir\\", "B\\2"}, {"M\u00fcller Zo\u00eb", "x\"y\""}};
  for (const QString& data : {Csv(rows), Sqlite(rows)}) {
    SCOPED_TRACE(data.toStdString());
    const TCliResult run = Print(data, 3);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const test::TParsedStream parsed = ParseStream(ReadBytes(out));
    EXPECT_TRUE(parsed.Unknown.isEmpty()) << parsed.Unknown.join(u' ').toStdString();
    EXPECT_EQ(parsed.Labels, 3);
    EXPECT_EQ(parsed.Count(QStringLiteral("P")), 3);
    EXPECT_EQ(parsed.Count(QStringLiteral("GG")), 9);  // the screen-font text, the Code 128 line, the QR symbol
    // The printer fonts hold no letter above ASCII: ü (in the code page) and ë (not in it) are
    // left out.
    EXPECT_EQ(parsed.Data, QList<QByteArray>({"say \"hi\"", "A-1", "0001", "C:\\dir\\", "B\\2", "0002", "Mller Zo",
                                              "x\"y\"", "0003"}));
  }
  // Ten megabytes in a database field are cut to the field's maximum length of 200 before the
  // CR at their end; the texts then reach past the label's edge and are left out, as any such
  // object is.
  const TCliResult big = Print(Sqlite({{QString(10 * 1024 * 1024, u'x') + QStringLiteral("\r\nP9,1"), "A-1"}}), 1);
  ASSERT_EQ(big.code, 0) << big.err.toStdString();
  const test::TParsedStream parsed = ParseStream(ReadBytes(out));
  EXPECT_TRUE(parsed.Unknown.isEmpty());
  EXPECT_EQ(parsed.Labels, 1);
  EXPECT_EQ(parsed.Data, QList<QByteArray>({"A-1", "0001"}));
}

}  // namespace
}  // namespace stikora
