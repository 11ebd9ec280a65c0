// The bytes of version 3400 files as this program writes them.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "barcode/OABarCode.h"
#include "labelfile/LabelFileFormat.h"
#include "LabelFileTestSupport.h"
#include "objects/OAEllipse.h"
#include "objects/OAHVLine.h"
#include "objects/OAInvertArea.h"
#include "objects/OALine.h"
#include "objects/OARectangle.h"
#include "objects/OAText.h"

namespace stikora {
namespace {

using namespace test;

// Label files are checked byte by byte: a new document is filled, written to memory, and single
// fields are read back at fixed offsets. A head of 161 bytes is followed by the object count, the
// objects, each after a one-byte type code, then the variable tables, the data source and last the
// blob. The head gives the blob's length at 48 and its start at 52. Records of texts and barcodes
// hold only lengths and offsets into the blob, so a longer string moves the ones after it. The
// last case saves to disk under a file size limit to see what a failed save leaves behind.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  // A file that cannot be opened gives an empty array, the same as an empty file.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes writes beyond `bytes` into any file fail, as on a full disk, for its lifetime.
struct TFileSizeLimit {
  rlimit saved{};
  explicit TFileSizeLimit(rlim_t bytes) {
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the saving code can report. It stays ignored after the limit
    // is lifted.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    // Only the soft limit is lowered. A process may raise it again up to the unchanged hard limit,
    // which lets the destructor restore it without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit holds for the whole process, so it must be lifted before anything else writes a
  // larger file.
  ~TFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved); }
};

TEST(LabelFileLayout, NewLabelStartsWithSignatureAndVersion) {
  auto doc = NewDocument();
  doc->SetOfflinePrint(1);
  doc->SetPrintPositionAdjust(-12);
  const QByteArray file = LabelFileBytes(*doc);
  EXPECT_EQ(file[0], 1);
  // The signature is stored with its length in front: 14 at offset 1, then the 14 characters from
  // offset 2.
  EXPECT_EQ(file[1], 14);
  EXPECT_EQ(file.mid(2, 14), QByteArray("Label Document"));
  EXPECT_EQ(I32(file, 32), -12);
  EXPECT_EQ(I32(file, 36), 3400);
  EXPECT_EQ(I32(file, 40), doc->FitMode());
  EXPECT_EQ(I32(file, 44), doc->FitZoom());
  EXPECT_EQ(static_cast<std::uint8_t>(file[56]), doc->PrinterModel());
  // The blocks follow without gaps: 57 + 40 = 97 for the page setup, 97 + 60 = 157 for the zoom,
  // and 157 + 4 = 161 for the object count.
  EXPECT_EQ(file.mid(57, 40), doc->PrinterSetting().ToBytes());
  EXPECT_EQ(file.mid(97, 60), doc->PageSetup().ToBytes());
  EXPECT_EQ(I32(file, 157), doc->ZoomPercent());
}

TEST(LabelFileLayout, EmptyLabelHasNoObjectsAndAnEmptyBlobAtTheEnd) {
  auto doc = NewDocument();
  const QByteArray file = LabelFileBytes(*doc);
  EXPECT_EQ(I32(file, 161), 0);
  EXPECT_EQ(I32(file, 48), 0);
  // Even an empty blob has a position, the end of the file, here 171.
  EXPECT_EQ(I32(file, 52), file.size());
  // Five empty variable tables and an inactive data source follow the count.
  EXPECT_EQ(file.size(), 165 + 5 + 1);
}

// One object of each shape kind with distinct values, and where each value must land.
struct FieldCase {
  // The type code of the object, which also picks the start of its record from the starts table.
  int kind;
  int at;        // offset in the record
  double value;  // f64 fields
  const char* what;
};

TEST(LabelFileLayout, ShapeRecordsKeepTheirFieldsAtTheirOffsets) {
  // The setters below use differing values within each object, so a field written at its
  // neighbour's offset shows up.
  auto doc = NewDocument();
  auto* line = AddObject<TOALine>(*doc, tlLine);
  line->SetMMLineWidth(0.5);
  line->SetAbsStartX(1.25);
  line->SetAbsStartY(2.5);
  line->SetAbsEndX(30.125);
  line->SetAbsEndY(12);
  auto* rect = AddObject<TOARectangle>(*doc, tlRectangle);
  rect->SetAbsLeft(3);
  rect->SetAbsTop(4);
  rect->SetAbsWidth(40);
  rect->SetAbsHeight(20);
  rect->SetFill(1);
  rect->SetVirReadPr(1);  // do not print
  auto* ellipse = AddObject<TOAEllipse>(*doc, tlEllipse);
  ellipse->SetAbsLeft(5);
  ellipse->SetAbsTop(6);
  ellipse->SetAbsWidth(7);
  ellipse->SetAbsHeight(8);
  ellipse->SetMMLineWidth(0.25);
  auto* hv = AddObject<TOAHVLine>(*doc, tlHVLine);
  hv->SetStyle(lsTop);
  hv->SetAbsStartX(1);
  hv->SetAbsStartY(9);
  hv->SetAbsEndX(50);
  hv->SetAbsEndY(9);
  auto* inverse = AddObject<TOAInvertArea>(*doc, tlInvertArea);
  inverse->SetAbsLeft(11);
  inverse->SetAbsTop(12);
  inverse->SetAbsWidth(13);
  inverse->SetAbsHeight(14);

  const QByteArray file = LabelFileBytes(*doc);
  // The count takes 161 to 164 and the first type code 165, which puts the first record at 166.
  ASSERT_EQ(I32(file, 161), 5);
  // Records follow one another, each after its type code.
  const qsizetype lineAt = 166, rectAt = lineAt + 88 + 1, ellipseAt = rectAt + 88 + 1, hvAt = ellipseAt + 96 + 1,
                  inverseAt = hvAt + 88 + 1;
  EXPECT_EQ(file[lineAt - 1], 4);
  EXPECT_EQ(file[rectAt - 1], 5);
  EXPECT_EQ(file[ellipseAt - 1], 6);
  EXPECT_EQ(file[hvAt - 1], 7);
  EXPECT_EQ(file[inverseAt - 1], 8);
  const FieldCase cases[] = {
      {4, 32, 0.5, "line MMLineWidth"},   {4, 40, 1.25, "line AbsStartX"}, {4, 56, 30.125, "line AbsEndX"},
      {4, 72, 2.0, "line Zoom"},          {5, 40, 3, "rectangle AbsLeft"}, {5, 56, 40, "rectangle AbsWidth"},
      {5, 64, 20, "rectangle AbsHeight"}, {5, 72, 2.0, "rectangle Zoom"},  {6, 32, 0.25, "ellipse MMLineWidth"},
      {6, 48, 5, "ellipse AbsLeft"},      {6, 72, 8, "ellipse AbsHeight"}, {6, 80, 2.0, "ellipse Zoom"},
      {7, 48, 9, "h/v line AbsStartY"},   {7, 56, 50, "h/v line AbsEndX"}, {8, 24, 11, "inverse AbsLeft"},
      {8, 48, 14, "inverse AbsHeight"},   {8, 56, 2.0, "inverse Zoom"},
  };
  // Indexed by type code. The shapes are 4 to 8, so the first four entries are only fillers. The
  // rectangle starts at 166 + 89 = 255, and its width is read at 255 + 56 = 311.
  const qsizetype starts[] = {0, 0, 0, 0, lineAt, rectAt, ellipseAt, hvAt, inverseAt};
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(F64(file, starts[c.kind] + c.at), c.value);
  }
  EXPECT_EQ(I32(file, rectAt + 80), 1) << "rectangle Fill";
  EXPECT_EQ(I32(file, rectAt + 84), 1) << "rectangle NotPrint";
  EXPECT_EQ(I32(file, ellipseAt + 92), 0) << "ellipse NotPrint";
  EXPECT_EQ(static_cast<int>(file[hvAt + 28]), lsTop) << "h/v line Style";
  // The byte at 12 is the length of the name and the characters start at 13.
  EXPECT_EQ(file.mid(rectAt + 13, file[rectAt + 12]), rect->Name().toLatin1()) << "rectangle Name";
}

TEST(LabelFileLayout, TextRecordAndItsStringInTheBlob) {
  auto doc = NewDocument();
  auto* text = AddObject<TOAText>(*doc, tlText);
  text->SetText(QStringLiteral("文本"));
  text->SetAbsLeft(4.5);
  text->SetAbsTop(6.25);
  text->SetFontSizePt(14);
  text->SetVarName(QStringLiteral("Counter1"));
  text->SetVarType(4);
  text->SetPrnVarFlag(1);
  const QByteArray file = LabelFileBytes(*doc);
  const qsizetype r = 166;
  ASSERT_EQ(file[r - 1], 1);
  EXPECT_DOUBLE_EQ(F64(file, r + 32), 4.5);
  EXPECT_DOUBLE_EQ(F64(file, r + 40), 6.25);
  EXPECT_EQ(I32(file, r + 184), 14);
  EXPECT_EQ(I32(file, r + 108), 4);
  // The length byte is a separate literal because a hex escape takes in every hex digit that
  // follows, and the C of Counter1 is one.
  EXPECT_EQ(file.mid(r + 84, 9), QByteArray("\x08"
                                            "Counter1"));
  EXPECT_DOUBLE_EQ(F64(file, r + 208), 2.0);
  EXPECT_EQ(static_cast<int>(file[r + 220]), 1);
  // The text is stored in the legacy code page (GBK), without terminator, at the blob's start.
  EXPECT_EQ(I32(file, r + 76), 4);
  // Two characters of two bytes each make a length of 4, and the only string in the file starts at
  // offset 0 of the blob.
  EXPECT_EQ(I32(file, r + 80), 0);
  EXPECT_EQ(file.mid(I32(file, 52), 4), QByteArray("\xCE\xC4\xB1\xBE"));
}

TEST(LabelFileLayout, BarcodeKeepsTextThenDataWithTheirTwoReferenceOrders) {
  auto doc = NewDocument();
  auto* barcode = AddObject<TOABarCode>(*doc, tlBarCode);
  barcode->SetBarCodeType(bcCode128);
  barcode->SetText(QStringLiteral("123"));
  // Empty data still gets an offset, 3, right behind the three bytes of the text. The text's
  // reference has its offset first, the data's has its length first.
  barcode->SetData(QString());
  barcode->SetAbsLeft(7.5);
  barcode->SetLabelDistance(0.75);
  const QByteArray file = LabelFileBytes(*doc);
  const qsizetype r = 166;
  ASSERT_EQ(file[r - 1], 2);
  EXPECT_EQ(static_cast<int>(file[r + 12]), bcCode128);
  EXPECT_DOUBLE_EQ(F64(file, r + 32), 0.75);
  EXPECT_DOUBLE_EQ(F64(file, r + 72), 7.5);
  EXPECT_EQ(I32(file, r + 112), 0) << "text offset";
  EXPECT_EQ(I32(file, r + 116), 3) << "text length";
  EXPECT_EQ(I32(file, r + 120), 0) << "data length";
  EXPECT_EQ(I32(file, r + 124), 3) << "data offset";
  EXPECT_EQ(I32(file, r + 136), barcode->PrnDPI());
  EXPECT_DOUBLE_EQ(F64(file, r + 280), 2.0);
  // Reading from the blob's start to the end of the file shows that nothing follows the strings.
  EXPECT_EQ(file.mid(I32(file, 52)), QByteArray("123"));
}

TEST(LabelFileLayout, LongestTextRoundTripsAndMovesTheFollowingStrings) {
  auto doc = NewDocument();
  auto* first = AddObject<TOAText>(*doc, tlText);
  first->SetText(QString(2048, QLatin1Char('x')));
  auto* second = AddObject<TOAText>(*doc, tlText);
  second->SetText(QStringLiteral("after"));
  auto* third = AddObject<TOAText>(*doc, tlText);
  third->SetText(QString(2049, QLatin1Char('y')));  // beyond the format's limit: cut on writing
  const QByteArray file = LabelFileBytes(*doc);
  // From one text record to the next it is 225 bytes, 224 for the record and one for the type
  // code.
  const qsizetype r1 = 166, r2 = r1 + 225, r3 = r2 + 225;
  EXPECT_EQ(I32(file, r1 + 76), 2048);
  EXPECT_EQ(I32(file, r2 + 76), 5);
  EXPECT_EQ(I32(file, r2 + 80), 2048);
  EXPECT_EQ(I32(file, r3 + 76), 2048);
  // The third string starts after the first two, 2048 + 5 = 2053. Its own length is 2048, since
  // the last of its 2049 characters is dropped.
  EXPECT_EQ(I32(file, r3 + 80), 2053);
  TLoadResult result;
  auto loaded = Load(file, &result);
  ASSERT_TRUE(result.ok()) << result.message.toStdString();
  ASSERT_EQ(loaded->Objects().Count(), 3u);
  EXPECT_EQ(static_cast<TOAText*>(loaded->Objects().At(0))->Text(), QString(2048, QLatin1Char('x')));
  EXPECT_EQ(static_cast<TOAText*>(loaded->Objects().At(1))->Text(), QStringLiteral("after"));
  EXPECT_EQ(static_cast<TOAText*>(loaded->Objects().At(2))->Text().size(), 2048);
}

TEST(LabelFileLayout, SignatureTestAndPageRecordOfASample) {
  QTemporaryDir dir;
  auto doc = NewDocument();
  TPageSetup page = doc->PageSetup();
  page.LabelWidth = 1000;
  page.LabelHeight = 250;
  doc->SetPageSetup(page);
  const QString path = dir.filePath(QStringLiteral("sample.zkf"));
  ASSERT_TRUE(SaveToFile(*doc, path));
  EXPECT_TRUE(IsLabelFile(path));
  TPageSetup read;
  ASSERT_TRUE(ReadPageSetup(path, read));
  EXPECT_EQ(read, page);

  // A header whose text is not the signature counts only with version 300.
  QByteArray other(48, '\0');
  other[1] = 5;
  other.replace(2, 5, "Other");
  qToLittleEndian<std::int32_t>(3400, other.data() + 36);
  EXPECT_FALSE(IsLabelHeader(other));
  qToLittleEndian<std::int32_t>(300, other.data() + 36);
  EXPECT_TRUE(IsLabelHeader(other));
  // Spaces around the signature do not matter.
  QByteArray spaced(48, '\0');
  // The length counts both spaces, 14 + 2 = 16. The version field is zero here, so a matching
  // signature is enough without a known version.
  spaced[1] = 16;
  spaced.replace(2, 16, " Label Document ");
  EXPECT_TRUE(IsLabelHeader(spaced));
}

TEST(LabelFileLayout, SavingReplacesTheFileOnlyWhenTheNewOneIsComplete) {
  QTemporaryDir dir;
  auto doc = NewDocument();
  const QString path = dir.filePath(QStringLiteral("label.zkf"));
  ASSERT_TRUE(SaveToFile(*doc, path));
  // The first version on disk is the yardstick: after the failed save the file must still hold
  // exactly these bytes.
  const QByteArray before = ReadAll(path);

  // The disk fills up while the larger new version is written: writes past 300 bytes fail.
  AddObject<TOAText>(*doc, tlText)->SetText(QStringLiteral("a second version that no longer fits"));
  QString error;
  bool saved = true;
  {
    // With one text record the file needs at least 165 + 225 + 6 = 396 bytes before its string, so
    // it cannot fit into 300. The inner block ends the limit before the next save.
    TFileSizeLimit limit(300);
    saved = SaveToFile(*doc, path, &error);
  }
  EXPECT_FALSE(saved);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(ReadAll(path), before);
  // A leftover temporary file in the same folder would appear in this list.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("label.zkf")})
      << "no partial file left";

  // Once there is room the save replaces the file whole.
  ASSERT_TRUE(SaveToFile(*doc, path));
  EXPECT_EQ(ReadAll(path), LabelFileBytes(*doc));
  EXPECT_FALSE(SaveToFile(*doc, dir.filePath(QStringLiteral("missing/label.zkf")), &error));
}

}  // namespace
}  // namespace stikora
