// stikora-cli and data: a label bound to a data file through the readable "dataSource" of its
// description; print --data with rows of CSV, TSV, .xlsx, .xls and SQLite files; bad rows and
// missing fields; the counters a print moves, written back into the label file.
#include <QDir>
#include <QFileDevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/CliRun.h"
#include "database/Fixtures.h"

namespace stikora {
namespace {

using test::ReadBytes;
using test::RunCli;
using test::TCliResult;
using test::TSheet;
using test::WriteBytes;

// Runs stikora-cli in a temporary folder for each test and judges it by exit code, messages and
// the bytes left in a file that takes the printer port's place. In the CliData tests a JSON
// description is built into a label, Print sends that label with its rows to out.txt, and Values
// reduces the stream to "Name/Code" strings to compare with the rows of this sheet. The
// CliCounters tests build a sample label and read its serial numbers instead. There the label file
// itself carries state from one print to the next, so the order of the prints decides which
// numbers come out.
TSheet Items() {
  return {QStringLiteral("items"),
          {{"Name", "Code", "Qty"}, {"Apple", "A-1", 12}, {"Pear", "P-2", 5}, {"Plum", "L-3", 30}, {"Fig", "F-4", 7}}};
}

// A label with a printer-font text bound to Name and a Code 128 bound to Code, so that the
// stream carries both values as text; dataSource as given.
QByteArray LabelJson(const QJsonObject& dataSource) {
  // The two objects are of different kinds so that each value lands in a command of its own, the
  // text in an A line and the barcode in a B line, which are what the two patterns in Values
  // search for.
  QJsonObject label{
      {QStringLiteral("page"), QJsonObject{{QStringLiteral("labelWidth"), 600}, {QStringLiteral("labelHeight"), 400},
                                           {QStringLiteral("paperWidth"), 600}, {QStringLiteral("paperHeight"), 400}}},
      {QStringLiteral("objects"),
       QJsonArray{QJsonObject{{QStringLiteral("kind"), QStringLiteral("text")}, {QStringLiteral("name"), QStringLiteral("Name")},
                              {QStringLiteral("text"), QStringLiteral("x")}, {QStringLiteral("absLeft"), 2}, {QStringLiteral("absTop"), 2},
                              {QStringLiteral("usePrnFont"), 1}, {QStringLiteral("prnFontIdx"), 3},
                              {QStringLiteral("varType"), 1}, {QStringLiteral("varName"), QStringLiteral("Name")}},
                  QJsonObject{{QStringLiteral("kind"), QStringLiteral("barcode")}, {QStringLiteral("name"), QStringLiteral("Code")},
                              {QStringLiteral("barCodeType"), 8}, {QStringLiteral("text"), QStringLiteral("1")},
                              {QStringLiteral("absLeft"), 2}, {QStringLiteral("absTop"), 12},
                              {QStringLiteral("varType"), 1}, {QStringLiteral("varName"), QStringLiteral("Code")}}}}};
  // An empty dataSource gives a label bound to no file: the two field names are declared here so
  // that each varName has a field to refer to, and the rows come from --data at print time. With a
  // dataSource the description lists no databaseFields of its own.
  if (dataSource.isEmpty())
    label.insert(QStringLiteral("variables"),
                 QJsonObject{{QStringLiteral("databaseFields"),
                              QJsonArray{QJsonObject{{QStringLiteral("fieldName"), QStringLiteral("Name")}},
                                         QJsonObject{{QStringLiteral("fieldName"), QStringLiteral("Code")}}}}});
  else
    label.insert(QStringLiteral("dataSource"), dataSource);
  return QJsonDocument(label).toJson();
}

// Per form of a stream: the printer-font text and the Code 128 data, "Apple/A-1".
QStringList Values(const QByteArray& stream) {
  // The text command may follow a downloaded picture directly.
  static const QRegularExpression text(QStringLiteral("A\\d+,\\d+,[^\r\n\"]*\"([^\"]*)\"\r\n"));
  // The CR LF in front ties B to the start of a line, and [^\r]* keeps the match within that line,
  // so the captured text is the quoted argument that ends the command.
  static const QRegularExpression code(QStringLiteral("\r\nB[^\r]*,\"([^\"]*)\"\r\n"));
  QStringList values;
  // Each form closes with a P1 command, so the cuts fall between forms. Latin-1 turns every byte
  // into one character, so picture data in the stream cannot upset the conversion. What follows
  // the last cut is the rest of the last P1 command; it matches neither pattern and adds no value.
  for (const QString& form : QString::fromLatin1(stream).split(QStringLiteral("\r\nP1,"), Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch t = text.match(form), c = code.match(form);
    // A form that has lost one of its commands still gives an entry, with that side empty as in
    // "Apple/", so the comparison shows what is missing and not just a shorter list.
    if (t.hasMatch() || c.hasMatch()) values << t.captured(1) + u'/' + c.captured(1);
  }
  return values;
}

// Each test gets its own object of this class and so its own folder; files that two tests both
// call items.csv or label.zkf never meet.
class CliData : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir.filePath(name); }
  // The folder is passed where PrintThree further down passes its config, so the runs of one test
  // share it.
  TCliResult Cli(const QStringList& args) { return RunCli(args, dir.path()); }
  // Builds a description; the exit code and messages.
  TCliResult Build(const QByteArray& json, const QString& label) {
    // The description goes beside the data files because a relative path such as items.csv is
    // looked up from its folder. The name is the same on each call, so a later Build overwrites
    // the earlier description.
    const QString description = Path(QStringLiteral("label.json"));
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns a result. The same holds in Print.
    EXPECT_TRUE(WriteBytes(description, json));
    return Cli({QStringLiteral("build"), description, QStringLiteral("-o"), label});
  }
  // Prints into a fresh command file; its bytes (empty when nothing was written).
  QByteArray Print(const QString& label, const QStringList& more, TCliResult* result = nullptr) {
    const QString out = Path(QStringLiteral("out.txt"));
    // Without this a print that sends nothing would leave the previous case's bytes to be read as
    // its own.
    QFile::remove(out);
    const TCliResult run = Cli(QStringList{QStringLiteral("print"), label, QStringLiteral("--port"), QStringLiteral("file:") + out} + more);
    // A caller that passes result takes over the check of the exit code, as a test of failing
    // prints must; otherwise a code other than 0 fails the test here.
    if (result) *result = run;
    else EXPECT_EQ(run.code, 0) << run.err.toStdString();
    return ReadBytes(out);
  }
  QTemporaryDir dir;
};

// Takes each source through a full circle: build, print, info, build again from what info wrote,
// and last a build from an edited copy of it that has to fail.
TEST_F(CliData, ALabelBoundThroughTheReadableDataSourcePrintsItsRows) {
  QString why;
  ASSERT_TRUE(test::WriteCsv(Path(QStringLiteral("items.csv")), Items(), &why)) << why.toStdString();
  ASSERT_TRUE(test::WriteXlsx(Path(QStringLiteral("items.xlsx")), {Items()}, &why)) << why.toStdString();
  ASSERT_TRUE(test::WriteSqlite(Path(QStringLiteral("items.db")), {Items()}, &why)) << why.toStdString();
  // Three forms are printed per case. In file order that stops before Fig, the fourth row. The
  // SQLite filter drops Pear with its 5, and the 12, 30 and 7 that are left make exactly three
  // rows.
  const struct {
    QJsonObject source;
    QStringList rows;
  } cases[] = {
      // The file's rows in order; paths are taken from the description's folder.
      {{{QStringLiteral("kind"), QStringLiteral("csv")}, {QStringLiteral("path"), QStringLiteral("items.csv")}},
       {QStringLiteral("Apple/A-1"), QStringLiteral("Pear/P-2"), QStringLiteral("Plum/L-3")}},
      {{{QStringLiteral("kind"), QStringLiteral("xlsx")}, {QStringLiteral("path"), QStringLiteral("items.xlsx")},
        {QStringLiteral("sheet"), QStringLiteral("items")}},
       {QStringLiteral("Apple/A-1"), QStringLiteral("Pear/P-2"), QStringLiteral("Plum/L-3")}},
      // Quantities above 6, by name from Z to A: Plum, Fig, Apple.
      {{{QStringLiteral("kind"), QStringLiteral("sqlite")}, {QStringLiteral("path"), Path(QStringLiteral("items.db"))},
        {QStringLiteral("table"), QStringLiteral("items")},
        {QStringLiteral("fields"), QJsonArray{QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("Qty")}},
        {QStringLiteral("filter"), QJsonArray{QJsonObject{{QStringLiteral("field"), QStringLiteral("Qty")},
                                                          {QStringLiteral("op"), QStringLiteral(">")}, {QStringLiteral("value"), 6}}}},
        {QStringLiteral("sort"), QJsonArray{QJsonObject{{QStringLiteral("field"), QStringLiteral("Name")},
                                                        {QStringLiteral("descending"), true}}}}},
       {QStringLiteral("Plum/L-3"), QStringLiteral("Fig/F-4"), QStringLiteral("Apple/A-1")}},
  };
  for (const auto& c : cases) {
    const QString kind = c.source.value(QStringLiteral("kind")).toString();
    SCOPED_TRACE(kind.toStdString());
    // Named after the kind, so the cases do not overwrite each other's labels.
    const QString label = Path(kind + QStringLiteral(".zkf"));
    const TCliResult built = Build(LabelJson(c.source), label);
    ASSERT_EQ(built.code, 0) << built.err.toStdString();
    // --no-save keeps the label as it was built, which the byte comparison with the second build
    // relies on.
    EXPECT_EQ(Values(Print(label, {QStringLiteral("-n"), QStringLiteral("3"), QStringLiteral("--no-save")})), c.rows);

    // info shows the same readable source beside the stored block, and builds the same file.
    const TCliResult info = Cli({QStringLiteral("info"), label});
    ASSERT_EQ(info.code, 0) << info.err.toStdString();
    // Not const: the last step puts an edited dataSource into this same object, so that everything
    // else info wrote, the stored block included, stays as it was.
    QJsonObject json = QJsonDocument::fromJson(info.out).object();
    const QJsonObject shown = json.value(QStringLiteral("dataSource")).toObject();
    EXPECT_EQ(shown.value(QStringLiteral("kind")).toString(), kind);
    // Compares just the keys the case itself gave: none for csv, the sheet for xlsx, and fields,
    // filter and sort for sqlite.
    for (const QString& key : {QStringLiteral("fields"), QStringLiteral("filter"), QStringLiteral("sort"), QStringLiteral("sheet")})
      if (c.source.contains(key)) {
        SCOPED_TRACE(key.toStdString());
        QJsonValue expected = c.source.value(key);
        if (key == u"filter") {  // values are shown as typed, numbers as their text
          QJsonArray filter = expected.toArray();
          // toObject returns a copy, so the changed condition must be put back into the array and
          // the array back into expected. The change is needed because JSON values of different
          // types are never equal: the 6 of the source is not the "6" that info shows.
          QJsonObject first = filter[0].toObject();
          first.insert(QStringLiteral("value"), QStringLiteral("6"));
          filter[0] = first;
          expected = filter;
        }
        EXPECT_EQ(shown.value(key), expected);
      }
    const QString again = Path(kind + QStringLiteral("-again.zkf"));
    ASSERT_EQ(Build(info.out, again).code, 0);
    // Equal bytes show that info leaves out nothing the build needs, and that building the same
    // label twice gives the same file.
    EXPECT_EQ(ReadBytes(again), ReadBytes(label));

    // A readable key changed beside the stored block would be lost: refused.
    QJsonObject edited = shown;
    // In the SQLite case this cuts Name, Code and Qty down to Name while the stored block still
    // describes all three, so the two no longer agree.
    edited.insert(QStringLiteral("fields"), QJsonArray{QStringLiteral("Name")});
    json.insert(QStringLiteral("dataSource"), edited);
    const TCliResult refused = Build(QJsonDocument(json).toJson(), Path(QStringLiteral("refused.zkf")));
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("\"fields\" does not match"))) << refused.err.toStdString();
  }
}

TEST_F(CliData, AReadableDataSourceThatCannotBeBuiltSaysWhy) {
  QString why;
  ASSERT_TRUE(test::WriteCsv(Path(QStringLiteral("items.csv")), Items(), &why));
  // Each source breaks one rule: a missing file, a field the header lacks, a sort by Qty, which is
  // in the file but not chosen, an unknown kind, and an ODBC name that is not set up. The last
  // needs a machine without a data source called NoSuchSource.
  const struct {
    QJsonObject source;
    const char* says;
  } cases[] = {
      {{{QStringLiteral("kind"), QStringLiteral("csv")}, {QStringLiteral("path"), QStringLiteral("gone.csv")}}, "does not exist"},
      {{{QStringLiteral("kind"), QStringLiteral("csv")}, {QStringLiteral("path"), QStringLiteral("items.csv")},
        {QStringLiteral("fields"), QJsonArray{QStringLiteral("Price")}}}, "no field \"Price\""},
      {{{QStringLiteral("kind"), QStringLiteral("csv")}, {QStringLiteral("path"), QStringLiteral("items.csv")},
        {QStringLiteral("fields"), QJsonArray{QStringLiteral("Name")}},
        {QStringLiteral("sort"), QJsonArray{QJsonObject{{QStringLiteral("field"), QStringLiteral("Qty")}}}}}, "not among the chosen fields"},
      {{{QStringLiteral("kind"), QStringLiteral("paper")}, {QStringLiteral("path"), QStringLiteral("items.csv")}}, "\"kind\" must be one of"},
      {{{QStringLiteral("kind"), QStringLiteral("odbc")}, {QStringLiteral("dsn"), QStringLiteral("NoSuchSource")}}, "no ODBC data source"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const TCliResult run = Build(LabelJson(c.source), Path(QStringLiteral("x.zkf")));
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << run.err.toStdString();
    // A refused build must leave no label behind. The cases share the name, so a file left by one
    // of them would fail the ones after it as well.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("x.zkf"))));
  }
}

TEST_F(CliData, TheSameRowsFromEveryKindOfDataFileGiveTheSameStream) {
  const QString label = Path(QStringLiteral("label.zkf"));
  // Built without a source, so that one label file can be printed with each data file in turn. It
  // declares no counters, so nothing numbered differs between the streams compared below.
  ASSERT_EQ(Build(LabelJson({}), label).code, 0);
  QString why;
  ASSERT_TRUE(test::WriteCsv(Path(QStringLiteral("items.csv")), Items(), &why));
  ASSERT_TRUE(test::WriteXlsx(Path(QStringLiteral("items.xlsx")), {Items()}, &why)) << why.toStdString();
  ASSERT_TRUE(test::WriteXls(Path(QStringLiteral("items.xls")), {Items()}, &why)) << why.toStdString();
  ASSERT_TRUE(test::WriteSqlite(Path(QStringLiteral("items.db")), {Items()}, &why)) << why.toStdString();
  // Tab separated, with Windows line ends and a byte order mark, fields in another order.
  ASSERT_TRUE(WriteBytes(Path(QStringLiteral("items.tsv")),
                         "\xEF\xBB\xBFQty\tCode\tName\r\n12\tA-1\tApple\r\n5\tP-2\tPear\r\n30\tL-3\tPlum\r\n7\tF-4\tFig\r\n"));
  const QStringList rows = {QStringLiteral("Apple/A-1"), QStringLiteral("Pear/P-2"), QStringLiteral("Plum/L-3"),
                            QStringLiteral("Fig/F-4")};
  const QByteArray expected = Print(label, {QStringLiteral("--data"), Path(QStringLiteral("items.csv")), QStringLiteral("-n"), QStringLiteral("4")});
  // The CSV stream is checked against the rows before it serves as the measure for the other
  // files; otherwise all of them could agree on a wrong result.
  EXPECT_EQ(Values(expected), rows);
  // The first entry is the file and the second, if there is one, the sheet for --table; the one
  // workbook is printed with and without it. The TSV has its columns in the order Qty, Code, Name,
  // so it matches only if fields are found by name and not by position.
  for (const QStringList& data : {QStringList{QStringLiteral("items.xlsx")}, QStringList{QStringLiteral("items.xlsx"), QStringLiteral("items")},
                                  QStringList{QStringLiteral("items.xls")}, QStringList{QStringLiteral("items.db")},
                                  QStringList{QStringLiteral("items.tsv")}}) {
    SCOPED_TRACE(data.join(u' ').toStdString());
    QStringList args{QStringLiteral("--data"), Path(data[0]), QStringLiteral("-n"), QStringLiteral("4")};
    if (data.size() > 1) args << QStringLiteral("--table") << data[1];
    EXPECT_EQ(Print(label, args), expected);
  }
  // Copies per row from a field of the file: 5 of Pear after 12 of Apple.
  const QByteArray copies = Print(label, {QStringLiteral("--data"), Path(QStringLiteral("items.db")), QStringLiteral("-n"),
                                          QStringLiteral("2"), QStringLiteral("--quantity-field"), QStringLiteral("Qty")});
  // With a quantity field, -n counts rows and not labels: two rows give 12 + 5 = 17 labels. The
  // quoted barcode value is counted, so each copy has to appear in the stream as commands of its
  // own.
  EXPECT_EQ(copies.count("\"A-1\""), 12);
  EXPECT_EQ(copies.count("\"P-2\""), 5);
}

TEST_F(CliData, MissingFieldsAndBadRowsAreToldBeforeAnythingIsSent) {
  const QString label = Path(QStringLiteral("label.zkf"));
  ASSERT_EQ(Build(LabelJson({}), label).code, 0);
  ASSERT_TRUE(WriteBytes(Path(QStringLiteral("nocode.csv")), "Name,Price\nApple,3\n"));
  // Line 3 is short; line 5 holds a byte that is no UTF-8 in a UTF-8 file.
  ASSERT_TRUE(WriteBytes(Path(QStringLiteral("bad.csv")), "Name,Code\nZo\xC3\xAB,Z-1\nPear\nPlum,L-3\nCaf\xE9,C-4\nFig,F-4\n"));
  const struct {
    QStringList args;
    int code;
    const char* says;
    QStringList rows;
  } cases[] = {
      {{QStringLiteral("--data"), Path(QStringLiteral("nocode.csv"))}, 2, "has no field Code that the label needs", {}},
      {{QStringLiteral("--data"), Path(QStringLiteral("gone.csv"))}, 2, "gone.csv", {}},
      {{QStringLiteral("--data"), Path(QStringLiteral("bad.csv")), QStringLiteral("-n"), QStringLiteral("3")}, 2,
       "bad.csv line 3 (row 2): it has 1 cell where the header has 2 cells. Nothing was sent", {}},
      {{QStringLiteral("--data"), Path(QStringLiteral("bad.csv")), QStringLiteral("-n"), QStringLiteral("3"),
        QStringLiteral("--on-bad-row"), QStringLiteral("skip")},
       0, "bad.csv line 5 (row 4): its text is not UTF-8",
       {QStringLiteral("Zo?/Z-1"), QStringLiteral("Plum/L-3"), QStringLiteral("Fig/F-4")}},
      {{QStringLiteral("--data"), Path(QStringLiteral("bad.csv")), QStringLiteral("--table"), QStringLiteral("x")}, 2, "--table is for", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    TCliResult run;
    // Passing run leaves the exit code to this loop. A refused job gives an empty stream, for
    // which Values returns an empty list, the {} of the cases.
    const QByteArray stream = Print(label, QStringList{QStringLiteral("--no-save")} + c.args, &run);
    EXPECT_EQ(run.code, c.code) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << run.err.toStdString();
    // The printer-font text holds no byte above 128: the ë is left out of its "A" command.
    EXPECT_EQ(Values(stream).replaceInStrings(QStringLiteral("Zo/"), QStringLiteral("Zo?/")), c.rows);
  }
}

class CliCounters : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without its
  // label.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    label = dir.filePath(QStringLiteral("Product.zkf"));
    ASSERT_EQ(RunCli({QStringLiteral("build"), QStringLiteral(STIKORA_SOURCE_DIR "/tools/samples/SerialNumber.json"), QStringLiteral("-o"), label},
                     dir.path()).code,
              0);
  }
  // The Code 128 data of each form: the counter's value.
  static QStringList Serials(const QByteArray& stream) {
    QStringList serials;
    // A match takes the line ends on both sides, so of two B lines in direct succession it would
    // find just the first. That suits a label with one such barcode per form.
    static const QRegularExpression code(QStringLiteral("\r\nB[^\r]*,\"(\\d+)\"\r\n"));
    for (auto m = code.globalMatch(QString::fromLatin1(stream)); m.hasNext();) serials << m.next().captured(1);
    return serials;
  }
  // An empty config stands for the test's own folder; a caller names another when the run cannot
  // write there. Unlike CliData::Print this removes no earlier output, so each print in a test is
  // given a file name of its own.
  TCliResult PrintThree(const QString& out, QStringList more = {}, bool asNobody = false, const QString& config = {}) {
    return RunCli(QStringList{QStringLiteral("print"), label, QStringLiteral("-n"), QStringLiteral("3"), QStringLiteral("--port"),
                              QStringLiteral("file:") + out} + more,
                  config.isEmpty() ? dir.path() : config, asNobody);
  }
  QTemporaryDir dir;
  QString label;
};

TEST_F(CliCounters, TwoPrintsContinueTheNumberingAndNoSaveLeavesTheFile) {
  const QString first = dir.filePath(QStringLiteral("first.txt")), second = dir.filePath(QStringLiteral("second.txt"));
  const TCliResult run = PrintThree(first);
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("counters written back to"))) << run.err.toStdString();
  // Must come after the first print: it reads its starting number from the label that print has
  // just rewritten.
  ASSERT_EQ(PrintThree(second).code, 0);
  EXPECT_EQ(Serials(ReadBytes(first)), (QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003")}));
  EXPECT_EQ(Serials(ReadBytes(second)), (QStringList{QStringLiteral("0004"), QStringLiteral("0005"), QStringLiteral("0006")}));

  // Taken after two saved prints, when the label stands at 0007.
  const QByteArray before = ReadBytes(label);
  const QString third = dir.filePath(QStringLiteral("third.txt"));
  const TCliResult kept = PrintThree(third, {QStringLiteral("--no-save"), QStringLiteral("--json")});
  ASSERT_EQ(kept.code, 0) << kept.err.toStdString();
  EXPECT_EQ(ReadBytes(label), before);
  // The numbers go on from the saved state even though this print does not save. The label is
  // unchanged, so a further print would start at 0007 again.
  EXPECT_EQ(Serials(ReadBytes(third)), (QStringList{QStringLiteral("0007"), QStringLiteral("0008"), QStringLiteral("0009")}));
  // One JSON line per form and a last one with the counters' values.
  const QList<QByteArray> lines = kept.out.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 4);
  qint64 bytes = 0;
  for (int i = 0; i < 3; ++i) {
    const QJsonObject form = QJsonDocument::fromJson(lines[i]).object();
    EXPECT_EQ(form.value(QStringLiteral("form")).toInt(), i + 1);
    EXPECT_EQ(form.value(QStringLiteral("labels")).toInt(), i + 1);
    // bytes is a running total over the job and not the size of one form, so it has to grow from
    // line to line and end at the size of the output file.
    EXPECT_GT(form.value(QStringLiteral("bytes")).toInteger(), bytes);
    bytes = form.value(QStringLiteral("bytes")).toInteger();
  }
  EXPECT_EQ(bytes, QFileInfo(third).size());
  const QJsonObject last = QJsonDocument::fromJson(lines[3]).object();
  EXPECT_TRUE(last.value(QStringLiteral("done")).toBool());
  // The value reported is the next one to print, 0010 after 0009, and it is text, which keeps the
  // leading zeros.
  EXPECT_EQ(last.value(QStringLiteral("counters")).toObject().value(QStringLiteral("Counter1")).toString(), QStringLiteral("0010"));
  EXPECT_FALSE(last.value(QStringLiteral("countersSaved")).toBool());
}

TEST_F(CliCounters, ALabelThatCannotKeepItsCountersPrintsNoNumbers) {
  // The label cannot be written by whoever prints; the command file and settings can.
  const QString shared = dir.filePath(QStringLiteral("shared"));
  ASSERT_TRUE(QDir().mkpath(shared));
  const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                        QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
                        QFileDevice::ExeOther;
  // Set explicitly because the mode mkpath gives a new folder depends on the process's umask.
  ASSERT_TRUE(QFile::setPermissions(shared, everyone));
  // Others may enter and read the label's folder but not write to it, so a new file cannot be put
  // beside the label to replace it either.
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther));
  ASSERT_TRUE(QFile::setPermissions(label, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  const QByteArray before = ReadBytes(label);
  const QString out = shared + QStringLiteral("/out.txt");
  // The settings go to the shared folder too, so that the label is the one thing this run needs to
  // write and cannot.
  const TCliResult run = PrintThree(out, {}, true, shared);
  // Gives the owner write access back before the checks, so the label does not stay read-only
  // whichever of them fails.
  QFile::setPermissions(label, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // Printed, the numbers would be printed again by the next print: nothing is sent.
  EXPECT_EQ(run.code, 4) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("nothing was sent"))) << run.err.toStdString();
  // Holds whether the output file was never created or was left without numbers, since ReadBytes
  // gives empty bytes for a missing file.
  EXPECT_TRUE(Serials(ReadBytes(out)).isEmpty());
  EXPECT_EQ(ReadBytes(label), before);
}

}  // namespace
}  // namespace stikora
