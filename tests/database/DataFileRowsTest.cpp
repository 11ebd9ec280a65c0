// The rows of a data file named for one print: separators, quoted line breaks and the lines
// rows start on, blank lines, cells past the header, encodings, tables of SQLite files, and the
// cursor over the usable rows.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "database/DataFileRows.h"
#include "Fixtures.h"
#include "support/CodePageGuard.h"
#include "support/PeakMemory.h"

namespace stikora {
namespace {

struct TRead {
  QStringList fields;
  QStringList rows;  // usable rows, cells joined by "|"
  QStringList bad;   // "line:row:why"
};

TRead ReadAll(const QString& path, const QString& table = {}) {
  TRead read;
  QString error;
  std::unique_ptr<TDataFileRows> rows = TDataFileRows::Open(path, table, &error);
  if (!rows) {
    read.bad << QStringLiteral("open: ") + error;
    return read;
  }
  read.fields = rows->FieldNames();
  EXPECT_TRUE(rows->Scan(
      [&](const TBadRow& b) {
        read.bad << QStringLiteral("%1:%2:%3").arg(b.Line).arg(b.Row).arg(b.Why);
        return true;
      },
      &error));
  for (rows->First(); !rows->Eof(); rows->Next()) {
    QStringList cells;
    for (int i = 0; i < read.fields.size(); ++i) cells << rows->Cell(i);
    read.rows << cells.join(u'|');
  }
  EXPECT_EQ(rows->RowCount(), read.rows.size());
  return read;
}

class DataFileRows : public ::testing::Test {
 protected:
  QString File(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  QTemporaryDir dir;
};

TEST_F(DataFileRows, DelimitedText) {
  const struct {
    const char* what;
    const char* name;
    QByteArray bytes;
    QStringList fields, rows, bad;
  } cases[] = {
      {"quoted separators, quotes and a line break; the row after it starts on line 4", "a.csv",
       "Name,Note\n\"x,1\",\"say \"\"hi\"\"\"\n\"two\nlines\",2\nshort\n",
       {"Name", "Note"}, {"x,1|say \"hi\"", "two\nlines|2"}, {"5:3:it has 1 cell where the header has 2 cells"}},
      {"semicolons, CR LF, blank lines, an empty cell past the header", "b.txt", "A;B\r\n1;2;\r\n\r\n3;4\r\n5;6;7\r\n",
       {"A", "B"}, {"1|2", "3|4"}, {"5:3:it has 3 cells where the header has 2 cells"}},
      {"tabs for .tsv, header gaps named, no line end at the end", "c.tsv", "A\t\tA\n1\t2\t3", {"A", "F2", "A1"}, {"1|2|3"}, {}},
      {"a quote left open", "d.csv", "A\n\"open\n", {"A"}, {}, {"2:1:a quoted cell is not closed before the end of the file"}},
      {"a row that is no UTF-8 in a UTF-8 file", "e.csv", "A\nZo\xC3\xAB\nCaf\xE9\n", {"A"}, {QString::fromUtf8("Zoë")},
       {"3:2:its text is not UTF-8 like the rest of the file"}},
      {"the legacy code page when the file is not UTF-8", "f.csv", "A\nCaf\xE9\n", {"A"}, {QString::fromUtf8("Café")}, {}},
  };
  const test::TCodePageGuard codePage(QStringLiteral("CP1252"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TRead read = ReadAll(File(QLatin1String(c.name), c.bytes));
    EXPECT_EQ(read.fields, c.fields);
    EXPECT_EQ(read.rows, c.rows);
    EXPECT_EQ(read.bad, c.bad);
  }
  EXPECT_TRUE(ReadAll(File(QStringLiteral("g.csv"), QByteArray("\xFF\xFE" "A\0\n\0", 6))).bad.value(0).contains(u"UTF-16"));
  EXPECT_TRUE(ReadAll(File(QStringLiteral("h.csv"), "")).bad.value(0).contains(u"no header row"));
  EXPECT_TRUE(ReadAll(File(QStringLiteral("i.csv"), "A\n1\n"), QStringLiteral("x")).bad.value(0).contains(u"--table"));
}

TEST_F(DataFileRows, TablesOfSqliteFilesAndWorkbooks) {
  QString why;
  const test::TSheet a{QStringLiteral("alpha"), {{"K", "V"}, {"1", "one"}}};
  const test::TSheet b{QStringLiteral("beta"), {{"K"}, {"2"}, {"3"}}};
  const QString db = dir.filePath(QStringLiteral("two.db")), xlsx = dir.filePath(QStringLiteral("two.xlsx"));
  ASSERT_TRUE(test::WriteSqlite(db, {a, b}, &why)) << why.toStdString();
  ASSERT_TRUE(test::WriteXlsx(xlsx, {a, b}, &why)) << why.toStdString();
  EXPECT_TRUE(ReadAll(db).bad.value(0).contains(u"alpha, beta: name one with --table"));
  EXPECT_EQ(ReadAll(db, QStringLiteral("BETA")).rows, (QStringList{"2", "3"}));
  EXPECT_TRUE(ReadAll(db, QStringLiteral("gamma")).bad.value(0).contains(u"has no table gamma"));
  // Workbooks start from their first sheet; a sheet is named with or without its "$".
  EXPECT_EQ(ReadAll(xlsx).rows, (QStringList{"1|one"}));
  EXPECT_EQ(ReadAll(xlsx, QStringLiteral("beta$")).rows, (QStringList{"2", "3"}));
  EXPECT_EQ(ReadAll(xlsx, QStringLiteral("beta")).fields, (QStringList{"K"}));
}

TEST_F(DataFileRows, TheCursorStopsOnTheLastRowAndStartsAgain) {
  QString error;
  std::unique_ptr<TDataFileRows> rows =
      TDataFileRows::Open(File(QStringLiteral("r.csv"), "N\n1\nbad,2\n3\n"), {}, &error);
  ASSERT_TRUE(rows);
  ASSERT_TRUE(rows->Scan([](const TBadRow&) { return true; }, &error));
  ASSERT_EQ(rows->RowCount(), 2);
  EXPECT_EQ(rows->RowNumber(), 1);
  rows->Next();
  EXPECT_EQ(rows->Cell(0), QStringLiteral("3"));  // the bad row is passed over
  rows->Next();
  EXPECT_TRUE(rows->Eof());
  EXPECT_EQ(rows->Cell(0), QStringLiteral("3"));
  rows->First();
  EXPECT_EQ(rows->Cell(0), QStringLiteral("1"));
  EXPECT_FALSE(rows->Scan([](const TBadRow&) { return false; }, &error)) << "stopped at the bad row";
}

// A 100 MB line is one row too long to keep: it is left out as a bad row and the rows after it
// are read, without the memory the line would take; in the header row it refuses the file.
TEST_F(DataFileRows, AnEndlessLineIsLeftOutWithinTheMemoryBound) {
  const QString path = dir.filePath(QStringLiteral("line.csv"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("N\n\"");
    f.write(QByteArray(1 << 20, 'x'));
    ASSERT_TRUE(f.resize(100ll << 20));  // the rest of the line as a hole: no disk needed
    ASSERT_TRUE(f.seek(f.size()));
    f.write("\"\n3\n");
  }
  test::TPeakMemory memory;
  const TRead read = ReadAll(path);
  EXPECT_EQ(read.rows, QStringList{QStringLiteral("3")});
  EXPECT_EQ(read.bad, QStringList{QStringLiteral("2:1:it is longer than 1 MB")});
  if (test::kMemoryFiguresMeaningful) EXPECT_LT(memory.GrowthMb(), 200);

  const QString header = File(QStringLiteral("header.csv"), QByteArray(2 << 20, 'x') + "\n1\n");
  EXPECT_TRUE(ReadAll(header).bad.value(0).contains(u"its header row: it is longer than 1 MB"));
  // A quote never closed runs to the end of the file, which is no longer than the bound here.
  EXPECT_EQ(ReadAll(File(QStringLiteral("open.csv"), "A\n\"" + QByteArray(1000, 'y') + "\n")).bad,
            QStringList{QStringLiteral("2:1:a quoted cell is not closed before the end of the file")});
}

}  // namespace
}  // namespace stikora
