// SQLite files, delimited text folders, .xlsx and .xls workbooks behind the one connection
// interface: tables, fields, the generated statement, bound filter values and sorting.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "database/ConnectionString.h"
#include "database/DataConnection.h"
#include "database/Statement.h"
#include "database/TableData.h"
#include "database/XlsxDates.h"
#include "Fixtures.h"
#include <QDateTime>

namespace stikora {
namespace {

using test::ItemsSheet;
using test::TSheet;

// Puts the same items table into a SQLite file, a text folder and two workbook formats, and
// expects the same answers from each through TDataConnection. MakeFixtures writes the files and
// pairs each connection string with the table name that source reports; the FileSources tests loop
// over the pairs, build a statement with SelectStatement, bind the filter values separately and
// compare the rows read. The remaining tests take the parts on their own: odd file and column
// names, delimited text, statement quoting, filter values, workbook dates and long strings.
struct TFileSource {
  const char* kind;
  QString connection;
  QString table;  // the name the items table gets in that source
};

// One fixture per file kind, each holding the items table and a second, empty-but-header one.
std::vector<TFileSource> MakeFixtures(const QTemporaryDir& dir) {
  // The order matters: one test matches its expected table lists by position, and another takes
  // entry 2 as the .xlsx workbook.
  std::vector<TFileSource> sources;
  QString error;
  const TSheet other{"Other", {{"X"}}};
  EXPECT_TRUE(test::WriteSqlite(dir.filePath("items.db"), {ItemsSheet("items"), other}, &error)) << error.toStdString();
  sources.push_back({"sqlite", BuildConnectionString(diSqliteFile, {}, dir.filePath("items.db")), "items"});
  // The text files get a folder of their own, since that source is a whole folder and each file in
  // it becomes a table.
  QDir(dir.path()).mkdir("csv");
  // The sheet name is left empty because the table is named after the file, with the dot turned
  // into #: items.csv becomes items#csv.
  EXPECT_TRUE(test::WriteCsv(dir.filePath("csv/items.csv"), ItemsSheet({}), &error)) << error.toStdString();
  EXPECT_TRUE(test::WriteCsv(dir.filePath("csv/other.txt"), other, &error));
  sources.push_back({"csv", BuildConnectionString(diTextFolder, {}, dir.filePath("csv")), "items#csv"});
  EXPECT_TRUE(test::WriteXlsx(dir.filePath("book.xlsx"), {ItemsSheet("Sheet1"), other}, &error)) << error.toStdString();
  sources.push_back({"xlsx", BuildConnectionString(diExcelFile, {}, dir.filePath("book.xlsx")), "Sheet1$"});
  EXPECT_TRUE(test::WriteXls(dir.filePath("book.xls"), {ItemsSheet("Sheet1"), other}, &error)) << error.toStdString();
  sources.push_back({"xls", BuildConnectionString(diExcelFile, {}, dir.filePath("book.xls")), "Sheet1$"});
  return sources;
}

class FileSources : public ::testing::Test {
 protected:
  // Must stay ahead of sources, whose initializer writes into this directory; members are
  // initialized in the order they are declared.
  QTemporaryDir dir;
  std::vector<TFileSource> sources = MakeFixtures(dir);
};

TEST_F(FileSources, TablesFieldsAndRecords) {
  // One list per source, in the order of MakeFixtures. The workbooks list Other$ first although
  // Sheet1 was written first, so the lists do not follow sheet order.
  const QStringList expectedTables[] = {{"items", "Other"}, {"items#csv", "other#txt"}, {"Other$", "Sheet1$"},
                                        {"Other$", "Sheet1$"}};
  for (size_t i = 0; i < sources.size(); ++i) {
    const TFileSource& s = sources[i];
    SCOPED_TRACE(s.kind);
    TDataConnection c;
    QString error;
    ASSERT_TRUE(c.Open(s.connection, &error)) << error.toStdString();
    EXPECT_EQ(c.TableNames(), expectedTables[i]);
    QStringList names;
    for (const TFieldInfo& f : c.Fields(s.table)) names << f.Name;
    EXPECT_EQ(names, QStringList({"Name", "Code", "Qty"}));
    // An unknown table gives an empty field list, not an error.
    EXPECT_TRUE(c.Fields("nothing").empty());

    TRecordSet rs;
    ASSERT_TRUE(c.Run(SelectStatement(names, s.table), {}, &rs, &error)) << error.toStdString();
    EXPECT_EQ(rs.FieldNames, names);
    ASSERT_EQ(rs.Rows.size(), 4u);
    // Records hold text whatever the source keeps: the quantity 12 reads as "12" with no decimals,
    // also where the cell is a number.
    EXPECT_EQ(rs.Rows[0], QStringList({"Apple", "A-1", "12"}));
    EXPECT_EQ(rs.Rows[2], QStringList({"O'Brien \"x\"", "Q-3", "1.5"}));
    // A code with leading zeros: a text cell in workbooks and a text field in the others.
    EXPECT_EQ(rs.Rows[3][1], "007");
  }
}

TEST_F(FileSources, FilterValuesAreBoundNotSpliced) {
  // Values that would break or change a statement built by pasting them in.
  struct Case {
    const char* field;
    // The value as a user would type it, before StoredFilterValue puts it into stored form.
    const char* typed;
    // The operator's index: 0 is = and 6 is LIKE.
    int op;
    QStringList names;
  };
  // The hostile values are compared as whole texts, so they match no name and give an empty list
  // instead of an error or every row.
  const Case cases[] = {
      {"Name", "O'Brien \"x\"", 0, {"O'Brien \"x\""}},
      {"Name", "x' OR '1'='1", 0, {}},
      {"Name", "\") OR (1=1) --", 0, {}},
      {"Name", "Apple]; DROP TABLE items; --", 0, {}},
      {"Name", "P%", 6, {"Pear", "Plum"}},
      {"Code", "007", 0, {"Plum"}},  // a number typed for a text field keeps its zeros
  };
  for (const TFileSource& s : sources) {
    SCOPED_TRACE(s.kind);
    TDataConnection c;
    QString error;
    ASSERT_TRUE(c.Open(s.connection, &error)) << error.toStdString();
    for (const Case& k : cases) {
      SCOPED_TRACE(k.typed);
      // The leading false is the or flag, which has no effect on a first condition.
      const std::vector<TFilterCondition> conditions = {{false, k.field, k.op, StoredFilterValue(k.typed)}};
      // Sorted by name so that P% gives Pear before Plum in every source and the lists can be
      // compared directly.
      const QString statement = SelectStatement({"Name"}, s.table, conditions, {{"Name", false}});
      TRecordSet rs;
      // ConditionValues is given the table so that it can go by the field's type: Code is a text
      // field, so 007 is bound as text. Bound as the number 7 it would not equal the stored code.
      ASSERT_TRUE(c.Run(statement, c.ConditionValues(s.table, conditions), &rs, &error)) << error.toStdString();
      QStringList names;
      for (const QStringList& row : rs.Rows) names << row[0];
      EXPECT_EQ(names, k.names);
    }
    EXPECT_EQ(c.TableNames().size(), 2);  // nothing was dropped
  }
}

TEST_F(FileSources, NumbersCompareAsNumbersWhereTheSourceHasThem) {
  for (const TFileSource& s : sources) {
    if (QString(s.kind) == "csv") continue;  // delimited text has only text fields
    SCOPED_TRACE(s.kind);
    TDataConnection c;
    QString error;
    ASSERT_TRUE(c.Open(s.connection, &error)) << error.toStdString();
    // Compared as numbers, 12 and 30 pass against 5; compared as text, both would sort before "5"
    // and be lost. O'Brien's 1.5 fails the first condition and comes in only through the second,
    // which is joined with or.
    const std::vector<TFilterCondition> conditions = {{false, "Qty", 3, StoredFilterValue("5")},
                                                      {true, "Code", 0, StoredFilterValue("Q-3")}};
    TRecordSet rs;
    ASSERT_TRUE(c.Run(SelectStatement({"Name"}, s.table, conditions, {{"Qty", true}}),
                      c.ConditionValues(s.table, conditions), &rs,
                      &error))
        << error.toStdString();
    ASSERT_EQ(rs.Rows.size(), 3u);
    // Descending by quantity: 30, 12, 1.5.
    EXPECT_EQ(rs.Rows[0][0], "Plum");
    EXPECT_EQ(rs.Rows[1][0], "Apple");
    EXPECT_EQ(rs.Rows[2][0], "O'Brien \"x\"");
  }
}

TEST_F(FileSources, BadStatementsAndMissingFilesGiveMessages) {
  TDataConnection c;
  QString error;
  ASSERT_TRUE(c.Open(sources[2].connection, &error));
  TRecordSet rs;
  // The connection stays open here; only the statement fails, and the reason comes back in error.
  EXPECT_FALSE(c.Run("Select [Nope]From [Sheet1$]", {}, &rs, &error));
  EXPECT_FALSE(error.isEmpty());

  // SQLite by default creates a database file that is not there, so a missing one has to be
  // refused rather than opened empty.
  for (const QString& missing : {BuildConnectionString(diExcelFile, {}, dir.filePath("gone.xlsx")),
                                 BuildConnectionString(diSqliteFile, {}, dir.filePath("gone.db")),
                                 BuildConnectionString(diTextFolder, {}, dir.filePath("gone"))}) {
    SCOPED_TRACE(missing.toStdString());
    // Cleared on each round so that an earlier message cannot satisfy the check.
    error.clear();
    EXPECT_FALSE(c.Open(missing, &error));
    // The connection was open on the workbook before this loop; a failed Open must not leave the
    // old source in place.
    EXPECT_FALSE(c.IsOpen());
    EXPECT_TRUE(error.contains("gone")) << error.toStdString();
  }
  // Damaged workbooks: a message, no crash.
  QFile junk(dir.filePath("junk.xlsx"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  // Begins like the zip archive that an .xlsx is, so a look at the first bytes alone would not
  // turn it down.
  junk.write("PK\x03\x04 this is not a zip archive");
  junk.close();
  QFile junkXls(dir.filePath("junk.xls"));
  ASSERT_TRUE(junkXls.open(QIODevice::WriteOnly));
  // The length 8 is given for the head and 600 filler bytes follow, so the file is not refused
  // merely for being a few bytes long.
  junkXls.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\x7f'));
  junkXls.close();
  for (const char* name : {"junk.xlsx", "junk.xls"}) {
    error.clear();
    EXPECT_FALSE(c.Open(BuildConnectionString(diExcelFile, {}, dir.filePath(name)), &error)) << name;
    EXPECT_FALSE(error.isEmpty());
  }
}

// Names that quote characters of SQL or of the driver: each table is offered and its generated
// statement runs. Double quotes leave a column name, as the driver reports names without them.
TEST(FileNames, QuotesAndBracketsAreQueried) {
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("it]e`ms.csv")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The first header has quotes in the middle of the name and reads as Price; the bracket and
  // backtick names must come through unchanged.
  f.write("Pric\"e\",a]b,c`d,[e\n1,2,3,4\n");
  f.close();
  TDataConnection c;
  QString error;
  ASSERT_TRUE(c.Open(BuildConnectionString(diTextFolder, {}, dir.path()), &error)) << error.toStdString();
  ASSERT_EQ(c.TableNames(), QStringList({"it]e`ms#csv"}));
  QStringList names;
  for (const TFieldInfo& field : c.Fields(QStringLiteral("it]e`ms#csv"))) names << field.Name;
  EXPECT_EQ(names, QStringList({"Price", "a]b", "c`d", "[e"}));
  TRecordSet rs;
  // The closing bracket in the file name has to be doubled inside [ ], or the quoted name would
  // end after "it".
  ASSERT_TRUE(c.Run(SelectStatement(names, QStringLiteral("it]e`ms#csv")), {}, &rs, &error)) << error.toStdString();
  ASSERT_EQ(rs.Rows.size(), 1u);
  EXPECT_EQ(rs.Rows[0], QStringList({"1", "2", "3", "4"}));
}

TEST(DelimitedText, QuotedFieldsAndLineEnds) {
  // Covers both line ends, a comma, doubled quotes and a line break inside quotes. The blank line
  // gives no row, so three rows are left, and the trailing commas of the last one give two empty
  // fields.
  const auto rows = *ParseDelimited("a,b,c\r\n\"x,1\",\"say \"\"hi\"\"\",\"two\nlines\"\n\nlast,,\n");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], QVariantList({"x,1", "say \"hi\"", "two\nlines"}));
  EXPECT_EQ(rows[2], QVariantList({"last", "", ""}));
}

TEST(TableNames, HeaderGapsAndRepeats) {
  // Six columns are asked for but five names given. The blank second becomes F2 and the missing
  // sixth F6, after their positions. Repeats are found without regard to case: the second A
  // becomes A1, and a, with both A and A1 taken, becomes a2. Spaces around B are cut.
  EXPECT_EQ(ColumnNames({"A", "", "A", "a", " B "}, 6), QStringList({"A", "F2", "A1", "a2", "B", "F6"}));
}

TEST(Statement, StoredFormAndDriverQuoting) {
  // The missing space before From belongs to the stored form, and the tests compare it exactly.
  EXPECT_EQ(SelectStatement({"A", "B"}, "Sheet1$"), "Select [A],[B]From [Sheet1$]");
  EXPECT_EQ(SelectStatement({"a]b"}, "t"), "Select [a]]b]From [t]");
  // Quotes as a driver with double-quoted names would: a quote inside the name is doubled.
  const auto pg = [](const QString& n) { return '"' + QString(n).replace("\"", "\"\"") + '"'; };
  // Statements are kept with square brackets whatever the driver, and are turned into its own
  // quoting by this step.
  EXPECT_EQ(WithDriverQuoting("Select [A],[B]From [Sheet1$]", pg), "Select \"A\",\"B\"From \"Sheet1$\"");
  // Literals, quoted names and comments are left alone.
  EXPECT_EQ(WithDriverQuoting("Select [a]]b] From t Where x = '[y]' and \"[z]\" = 1 -- [c]", pg),
            "Select \"a]b\" From t Where x = '[y]' and \"[z]\" = 1 -- [c]");
  // Only the marks after a = and c = count; those in the bracketed name, the literal and the
  // comment are not parameters. The count has to match the number of bound values.
  EXPECT_EQ(ParameterCount("Select [?] From t Where a = ? and b = '?' and c = ? -- ?"), 2);
  // Each condition's flag says how it joins the one before it: true on B puts or ahead of B, false
  // on C puts and ahead of C. The values themselves do not appear in the statement.
  EXPECT_EQ(SelectStatement({"A"}, "T", {{false, "A", 0, "12"}, {true, "B", 6, "\"x\""}, {false, "C", 5, "1.5"}},
                            {{"A", false}, {"B", true}}),
            "Select [A]From [T] Where ([A] = ?) or ([B] LIKE ?) and ([C] >= ?) Order By [A] Asc,[B] Desc");
}

TEST(Statement, FilterValuesAndTexts) {
  EXPECT_EQ(StoredFilterValue("12"), "12");
  EXPECT_EQ(StoredFilterValue("1.5"), "1.5");
  EXPECT_EQ(StoredFilterValue("-3"), "-3");
  EXPECT_EQ(StoredFilterValue("abc"), "\"abc\"");
  // Exponent notation is not taken as a number, so 1e5 is stored as quoted text.
  EXPECT_EQ(StoredFilterValue("1e5"), "\"1e5\"");
  const std::vector<TFilterCondition> c = {{true, "A", 0, "12"}, {true, "B", 6, "\"x%\""}, {false, "C", 2, "1.5"}};
  // The first condition has its or flag set, yet the text starts without a joiner.
  EXPECT_EQ(ConditionText(c), "(A = 12) or (B LIKE \"x%\") and (C < 1.5)");
  // Without a field test the stored form decides: unquoted 12 and 1.5 become numbers, and the
  // quoted x% loses its quotes and stays text.
  EXPECT_EQ(BoundValues(c), QVariantList({12LL, "x%", 1.5}));
  // The function tells which fields are numeric. A is not, so its 12 is bound as text; this is
  // what keeps the zeros of a code such as 007.
  EXPECT_EQ(BoundValues(c, [](const QString& f) { return f == "C"; }), QVariantList({"12", "x%", 1.5}));
  EXPECT_EQ(SortText({{"A", false}, {"B", true}}), "A Asc,B Desc");
  EXPECT_EQ(SortText({}), "");
}

}  // namespace
}  // namespace stikora

namespace stikora {
namespace {

// Workbook cells shown as dates and times read as dates and times, alike in both formats.
TEST(WorkbookDates, CellsWithDateFormatsReadAsDates) {
  QTemporaryDir dir;
  QString error;
  // Plain holds 45352.5 without a date format. As a date that serial would be noon on 2024-03-01,
  // so it shows that the cell's format decides, not its value.
  const TSheet dates{"Dates",
                     {{"Day", "Stamp", "Clock", "Plain"},
                      {QDate(2024, 3, 1), QDateTime(QDate(1999, 12, 31), QTime(13, 45, 30)), QTime(8, 5), 45352.5}}};
  ASSERT_TRUE(test::WriteXlsx(dir.filePath("d.xlsx"), {dates}, &error)) << error.toStdString();
  ASSERT_TRUE(test::WriteXls(dir.filePath("d.xls"), {dates}, &error)) << error.toStdString();
  for (const char* file : {"d.xlsx", "d.xls"}) {
    SCOPED_TRACE(file);
    TDataConnection c;
    ASSERT_TRUE(c.Open(BuildConnectionString(diExcelFile, {}, dir.filePath(file)), &error)) << error.toStdString();
    TRecordSet rs;
    ASSERT_TRUE(c.Run(SelectStatement({"Day", "Stamp", "Clock", "Plain"}, "Dates$"), {}, &rs, &error)) << error.toStdString();
    ASSERT_EQ(rs.Rows.size(), 1u);
    // Dates come back in ISO form, and a time always has seconds: 8:05 reads as 08:05:00.
    EXPECT_EQ(rs.Rows[0], QStringList({"2024-03-01", "1999-12-31 13:45:30", "08:05:00", "45352.5"}));
  }
}

TEST(WorkbookDates, FormatCodesAndSerials) {
  const struct {
    // For the built-in ids the number alone decides and the code is empty; 164 is where custom
    // formats begin, and there the code is read.
    int id;
    // Letters count only outside quotes and colour or locale brackets: the d in [Red] makes no
    // date, while the bracketed h in [h]:mm does mean hours. The E of 0.00E+00 is an exponent.
    const char* code;
    TCellShape shape;
  } formats[] = {
      {0, "", TCellShape::Number},        {14, "", TCellShape::Date},
      {22, "", TCellShape::DateTime},     {21, "", TCellShape::Time},
      {57, "", TCellShape::Date},  // an East Asian built-in
      {164, "yyyy\"年\"m\"月\"d\"日\"", TCellShape::Date},
      {164, "[$-804]mmmm d", TCellShape::Date},
      {164, "[h]:mm", TCellShape::Time},
      {164, "h:mm AM/PM", TCellShape::Time},
      {164, "0.00E+00", TCellShape::Number},
      {164, "\"day\" 0", TCellShape::Number},  // letters in quotes are text
      {164, "[Red]0.00;[Blue]-0.00", TCellShape::Number},
      {164, "General", TCellShape::Number},
  };
  for (const auto& f : formats) {
    SCOPED_TRACE(f.code);
    EXPECT_EQ(FormatShape(f.id, QString::fromUtf8(f.code)), f.shape);
  }
  const struct {
    // Days count from 1 for 1900-01-01. Serial 60 is a 29 February 1900 that did not exist, so 59
    // is 28 February and 61 is 1 March. The fraction is the time of day: 0.75 of 24 hours is
    // 18:00. A negative or far too large serial gives empty text.
    double serial;
    TCellShape shape;
    // With the 1904 system the count starts at 0 for 1904-01-01 instead.
    bool date1904;
    const char* text;
  } serials[] = {
      {1, TCellShape::Date, false, "1900-01-01"},
      {59, TCellShape::Date, false, "1900-02-28"},
      {61, TCellShape::Date, false, "1900-03-01"},  // after the day that never was
      {45352.75, TCellShape::DateTime, false, "2024-03-01 18:00:00"},
      {0.99999999, TCellShape::DateTime, false, "1900-01-01 00:00:00"},  // rounds up to the next day
      {0, TCellShape::Date, true, "1904-01-01"},
      {0.25, TCellShape::Time, false, "06:00:00"},
      {-1, TCellShape::Date, false, ""},
      {1e12, TCellShape::Date, false, ""},
  };
  for (const auto& s : serials) {
    SCOPED_TRACE(s.serial);
    EXPECT_EQ(SerialText(s.serial, s.shape, s.date1904), QString::fromLatin1(s.text));
  }
}

// A shared string table spread over many continuation records, with strings split between them
// in one-byte and two-byte form, and one string of 8000 characters: every cell reads back as
// written (the checks made before the workbook library opens a file refuse none of it).
TEST(WorkbookStrings, ManyLongAndWideStringsOfAnXlsReadBack) {
  // The script below has 1500 and 1501 written out, so they must change together with this.
  constexpr int kRows = 1500;
  // Repeats the script's formula so that each cell can be checked: row 40 has no repeats and row
  // 41 has one.
  const auto latin = [](int r) { return QStringLiteral("item%1-").arg(r) + QStringLiteral("abcdefghij").repeated(r % 40); };
  // Row r has r % 120 + 1 characters from 0x4E00 upwards, none of which fits in one byte; row 1
  // has two, at offsets 7 and 8. The <= matches the inclusive range in the script.
  const auto wide = [](int r) {
    QString s;
    for (int i = 0; i <= r % 120; ++i) s += QChar(0x4E00 + (r * 7 + i) % 2000);
    return s;
  };
  const QByteArray script =
      "use strict; use Spreadsheet::WriteExcel; my $wb = Spreadsheet::WriteExcel->new($ARGV[0]) or die;"
      "my $ws = $wb->add_worksheet('S'); $ws->write_string(0, 0, 'A'); $ws->write_string(0, 1, 'B');"
      "for my $r (1..1500) { $ws->write_string($r, 0, \"item$r-\" . ('abcdefghij' x ($r % 40)));"
      "  $ws->write_string($r, 1, join('', map { chr(0x4E00 + ($r * 7 + $_) % 2000) } 0..($r % 120))); }"
      "$ws->write_string(1501, 0, 'x' x 8000); $wb->close() or die;";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("strings.xls"));
  // Needs perl with Spreadsheet::WriteExcel installed; the script gets the path as its first
  // argument, and any exit code but 0 ends the test here.
  ASSERT_EQ(QProcess::execute(QStringLiteral("perl"), {QStringLiteral("-e"), QString::fromLatin1(script), path}), 0);
  std::vector<TTableData> tables;
  QString error;
  // Read directly rather than through a connection, so the cells are compared before any query
  // touches them.
  ASSERT_TRUE(ReadXls(path, &tables, &error)) << error.toStdString();
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<QVariantList>& rows = tables[0].Rows;
  // The header row is not among Rows, so sheet row r is rows[r - 1], and the extra one is the
  // 8000-character row at 1501.
  ASSERT_EQ(rows.size(), size_t(kRows + 1));
  for (int r = 1; r <= kRows; ++r) {
    ASSERT_EQ(rows[r - 1][0].toString(), latin(r)) << r;
    ASSERT_EQ(rows[r - 1][1].toString(), wide(r)) << r;
  }
  EXPECT_EQ(rows[kRows][0].toString(), QString(8000, u'x'));
}

}  // namespace
}  // namespace stikora
