// Data files made to exhaust the reader: each is refused with a message naming the file, at
// once and without the memory its declared size would take.
#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <vector>

#include "database/ConnectionString.h"
#include "database/DataConnection.h"
#include "database/TableData.h"
#include "support/PeakMemory.h"

namespace stikora {
namespace {

constexpr qint64 kMemoryBoundMb = 200;

// A workbook of the given parts, deflated as Excel writes them.
void WriteZip(const QString& path, const std::vector<std::pair<const char*, QByteArray>>& parts) {
  int code = 0;
  zip_t* zip = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(zip, nullptr);
  for (const auto& [name, data] : parts) {
    zip_source_t* source = zip_source_buffer(zip, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
    ASSERT_GE(zip_file_add(zip, name, source, ZIP_FL_OVERWRITE), 0);
  }
  ASSERT_EQ(zip_close(zip), 0);
}

QByteArray Workbook(const char* sheetName = "Big") {
  return QByteArray("<workbook xmlns:r=\"r\"><sheets><sheet name=\"") + sheetName +
         "\" r:id=\"rId1\"/></sheets></workbook>";
}

QByteArray Sheet(const QByteArray& rows) { return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"; }

// Sets the size the archive declares for a member, in its local and its central header.
void DeclareSize(const QString& path, const QByteArray& member, quint32 size) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  int patched = 0;
  for (const auto& [signature, nameAt, sizeAt] : {std::tuple{QByteArray("PK\x03\x04", 4), 30, 22},
                                                  std::tuple{QByteArray("PK\x01\x02", 4), 46, 24}}) {
    for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 4)) {
      if (bytes.mid(at + nameAt, member.size()) != member) continue;
      qToLittleEndian(size, bytes.data() + at + sizeAt);
      ++patched;
    }
  }
  ASSERT_EQ(patched, 2);
  f.seek(0);
  f.write(bytes);
}

// A field of a one-cell .xls file written by an independent writer: in the header (entry -1)
// or in an entry of its first directory sector (0 the root entry, 1 the workbook).
struct TXlsField {
  int entry;
  int offset;
  quint32 value;
  int bytes;
};

// One cell holding "a", written by an independent writer; with the last cell of the format's
// largest sheet (row 65536, column 256) holding "z" too.
void WriteOneCellXls(const QString& path, bool lastCellToo = false) {
  const QByteArray script = QByteArray("use Spreadsheet::WriteExcel; my $wb = Spreadsheet::WriteExcel->new($ARGV[0]);"
                                       "my $ws = $wb->add_worksheet('S'); $ws->write(0, 0, 'a');") +
                            (lastCellToo ? "$ws->write(65535, 255, 'z');" : "") + "$wb->close() or die;";
  ASSERT_EQ(QProcess::execute(QStringLiteral("perl"), {QStringLiteral("-e"), QString::fromLatin1(script), path}), 0);
}

std::function<void(const QString&)> XlsWith(std::vector<TXlsField> fields) {
  return [fields](const QString& path) {
    WriteOneCellXls(path);
    if (::testing::Test::HasFatalFailure()) return;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray b = f.readAll();
    const qint64 directory = (qFromLittleEndian<quint32>(b.constData() + 0x30) + 1) * 512;
    for (const TXlsField& field : fields) {
      const qint64 at = (field.entry < 0 ? 0 : directory + field.entry * 128) + field.offset;
      ASSERT_LE(at + field.bytes, b.size());
      if (field.bytes == 2) qToLittleEndian(static_cast<quint16>(field.value), b.data() + at);
      else qToLittleEndian(field.value, b.data() + at);
    }
    f.seek(0);
    f.write(b);
  };
}

// The one-cell workbook with its shared string table changed: the unique count it declares, and
// the character count and flags of its one string ("a").
std::function<void(const QString&)> XlsStringTableWith(quint32 unique, quint16 chars, quint8 flags) {
  return [=](const QString& path) {
    WriteOneCellXls(path);
    if (::testing::Test::HasFatalFailure()) return;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray b = f.readAll();
    // The table record: type, length 12, total and unique counts, then count 1, flags 0, "a".
    const qint64 at = b.indexOf(QByteArray("\xFC\x00\x0C\x00\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00" "a", 16));
    ASSERT_GE(at, 0);
    qToLittleEndian(unique, b.data() + at + 8);
    qToLittleEndian(chars, b.data() + at + 12);
    b[at + 14] = char(flags);
    f.seek(0);
    f.write(b);
  };
}

struct THostileFile {
  const char* what;
  const char* fileName;  // in a folder of its own; a text file's folder is the data source
  std::function<void(const QString& path)> write;
  const char* message;   // part of the error expected
};

class HostileFiles : public ::testing::TestWithParam<THostileFile> {};

TEST_P(HostileFiles, AreRefusedWithAMessageWithinTheMemoryBound) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QString::fromLatin1(GetParam().fileName));
  GetParam().write(path);
  if (HasFatalFailure()) return;
  const bool text = path.endsWith(u".csv");
  const QString connection = text ? BuildConnectionString(diTextFolder, {}, dir.path())
                                  : BuildConnectionString(diExcelFile, {}, path);
  test::TPeakMemory memory;
  TDataConnection c;
  QString error;
  EXPECT_FALSE(c.Open(connection, &error));
  EXPECT_TRUE(error.contains(QString::fromLatin1(GetParam().message))) << error.toStdString();
  EXPECT_TRUE(error.contains(QFileInfo(path).fileName())) << error.toStdString();
  if (test::kMemoryFiguresMeaningful) EXPECT_LT(memory.GrowthMb(), kMemoryBoundMb);
}

const THostileFile kHostileFiles[] = {
    {"xlsx_million_rows", "rows.xlsx",
     [](const QString& path) {
       QByteArray rows;
       for (int r = 0; r <= kMaxTableCells; ++r) rows += "<row><c><v>1</v></c></row>";
       WriteZip(path, {{"xl/workbook.xml", Workbook()}, {"xl/worksheets/sheet1.xml", Sheet(rows)}});
     },
     "more than 1000000 cells"},
    {"xlsx_last_row_declared", "declared.xlsx",
     [](const QString& path) {
       WriteZip(path, {{"xl/workbook.xml", Workbook()},
                       {"xl/worksheets/sheet1.xml",
                        Sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>"
                              "<row r=\"1048576\"><c r=\"A1048576\"><v>1</v></c></row>")}});
     },
     "more than 1000000 cells"},
    {"xlsx_2gb_shared_strings", "strings.xlsx",
     [](const QString& path) {
       WriteZip(path, {{"xl/workbook.xml", Workbook()},
                       {"xl/sharedStrings.xml", "<sst><si><t>a</t></si></sst>"},
                       {"xl/worksheets/sheet1.xml", Sheet("<row><c t=\"s\"><v>0</v></c></row>")}});
       DeclareSize(path, "xl/sharedStrings.xml", 0x80000000u);
     },
     "larger than 64 MB"},
    {"xlsx_too_many_shared_strings", "manystrings.xlsx",
     [](const QString& path) {
       QByteArray strings = "<sst>";
       for (int i = 0; i <= kMaxTableCells; ++i) strings += "<si><t>a</t></si>";
       WriteZip(path, {{"xl/workbook.xml", Workbook()},
                       {"xl/sharedStrings.xml", strings + "</sst>"},
                       {"xl/worksheets/sheet1.xml", Sheet("<row><c t=\"s\"><v>0</v></c></row>")}});
     },
     "more than 1000000 shared strings"},
    {"xls_whole_sheet_declared", "declared.xls",
     [](const QString& path) {
       // The last cell of the format's largest sheet: the file declares 65536 x 256 cells.
       WriteOneCellXls(path, true);
     },
     "more than 1000000 cells"},
    {"xls_farthest_cell_without_dimensions", "farthest.xls",
     [](const QString& path) {
       // The same last cell, the sheet's dimension record renamed to a record nobody reads: the
       // library then sizes the sheet by its farthest cell.
       WriteOneCellXls(path, true);
       if (::testing::Test::HasFatalFailure()) return;
       QFile f(path);
       ASSERT_TRUE(f.open(QIODevice::ReadWrite));
       QByteArray bytes = f.readAll();
       const qint64 at = bytes.indexOf(QByteArray("\x00\x02\x0E\x00", 4));
       ASSERT_GE(at, 0);
       bytes[at + 1] = '\x7F';
       f.seek(0);
       f.write(bytes);
     },
     "more than 1000000 cells"},
    {"xls_record_past_its_stream", "record.xls",
     [](const QString& path) {
       // A record that claims more bytes than the workbook stream holds, which the workbook
       // library would read on into memory that is not its own.
       WriteOneCellXls(path);
       if (::testing::Test::HasFatalFailure()) return;
       QFile f(path);
       ASSERT_TRUE(f.open(QIODevice::ReadWrite));
       QByteArray bytes = f.readAll();
       // The workbook stream starts in the first sector with its 20-byte start record; the
       // record after it is made to claim 32512 bytes.
       constexpr int kSecondRecord = 512 + 20;
       ASSERT_EQ(bytes.mid(512, 2), QByteArray("\x09\x08", 2));
       bytes[kSecondRecord + 2] = '\x00';
       bytes[kSecondRecord + 3] = '\x7F';
       f.seek(0);
       f.write(bytes);
     },
     "damaged"},
    // Directory entries the workbook library would follow past its buffers or out of the file.
    {"xls_name_longer_than_its_field", "name.xls", XlsWith({{0, 0x40, 0xFFE9, 2}}), "damaged"},
    // With a short-stream table the small workbook is read from short streams said to be 4 GB.
    {"xls_short_streams_of_4_gb", "short.xls", XlsWith({{-1, 0x40, 0xFF0000, 4}, {0, 0x78, 0xFFFFFE00u, 4}}), "damaged"},
    // A string whose optional header fields run past its record: the library would copy 65534
    // two-byte characters from there.
    {"xls_shared_string_past_its_record", "string.xls", XlsStringTableWith(1, 0xFFFE, 0x0D), "damaged"},
    // Four billion strings declared: the library would set aside 32 GB of pointers for them.
    {"xls_4_billion_shared_strings", "strings.xls", XlsStringTableWith(0xFFFFFFFFu, 1, 0), "more than 1000000 shared strings"},
    {"xls_workbook_outside_the_file", "outside.xls", XlsWith({{1, 0x74, 0xFFFFFFFFu, 4}, {1, 0x78, 0xFFFFFFFFu, 4}}),
     "damaged"},
    {"text_100mb_line", "line.csv",
     [](const QString& path) {
       QFile f(path);
       ASSERT_TRUE(f.open(QIODevice::WriteOnly));
       f.write("a,b\n");
       f.write(QByteArray(1 << 20, 'x'));
       ASSERT_TRUE(f.resize(100ll << 20));  // the rest of the line as a hole: no disk needed
     },
     "larger than 32 MB"},
    {"text_million_fields", "fields.csv",
     [](const QString& path) {
       QFile f(path);
       ASSERT_TRUE(f.open(QIODevice::WriteOnly));
       const QByteArray line = QByteArray("1,").repeated(kMaxTableCells / 2) + "1\n";
       f.write(line + line + line);
     },
     "more than 1000000 cells"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, HostileFiles, ::testing::ValuesIn(kHostileFiles),
                         [](const auto& info) { return std::string(info.param.what); });

// The largest file accepted: a workbook of just under the cell limit opens, and every record
// is there, within the same memory bound.
TEST(HostileFiles, AWorkbookAtTheCellLimitOpensWithinTheMemoryBound) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("full.xlsx"));
  constexpr int kColumns = 4;
  constexpr int kRows = kMaxTableCells / kColumns;
  QByteArray rows = "<row><c t=\"inlineStr\"><is><t>Name</t></is></c><c t=\"inlineStr\"><is><t>Code</t></is></c>"
                    "<c t=\"inlineStr\"><is><t>City</t></is></c><c t=\"inlineStr\"><is><t>Qty</t></is></c></row>";
  for (int r = 1; r < kRows; ++r)
    rows += "<row><c t=\"inlineStr\"><is><t>Name " + QByteArray::number(r) + "</t></is></c><c><v>" +
            QByteArray::number(r * 7) + "</v></c><c t=\"inlineStr\"><is><t>Somewhere</t></is></c><c><v>" +
            QByteArray::number(r % 13) + "</v></c></row>";
  WriteZip(path, {{"xl/workbook.xml", Workbook()}, {"xl/worksheets/sheet1.xml", Sheet(rows)}});
  rows.clear();
  rows.squeeze();

  test::TPeakMemory memory;
  TDataConnection c;
  QString error;
  ASSERT_TRUE(c.Open(BuildConnectionString(diExcelFile, {}, path), &error)) << error.toStdString();
  TRecordSet records;
  ASSERT_TRUE(c.Run(QStringLiteral("Select [Name],[Code]From [Big$]"), {}, &records, &error)) << error.toStdString();
  ASSERT_EQ(records.Rows.size(), static_cast<size_t>(kRows - 1));
  EXPECT_EQ(records.Rows.back(), QStringList({QStringLiteral("Name %1").arg(kRows - 1), QString::number((kRows - 1) * 7)}));
  if (test::kMemoryFiguresMeaningful) EXPECT_LT(memory.GrowthMb(), kMemoryBoundMb);
}

}  // namespace
}  // namespace stikora
