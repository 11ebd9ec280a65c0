// Files of versions 300, 310, 320 and 1112, built here byte by byte from their layouts.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <array>

#include "barcode/OABarCode.h"
#include "LabelFileTestSupport.h"
#include "objects/OAInvertArea.h"
#include "objects/OALine.h"
#include "objects/OARectangle.h"
#include "objects/OAText.h"

namespace stikora {
namespace {

using namespace test;

// A page record with a recognisable width. The tests give each file its own value, so a reader
// that takes the page from a wrong offset fails the check; the height stays 300 and the other
// fields keep the defaults of TPageSetup.
QByteArray Page(std::uint16_t labelWidth) {
  TPageSetup page;
  page.LabelWidth = labelWidth;
  page.LabelHeight = 300;
  return page.ToBytes();
}

// A version 300/310 text record: pixel position at zoom 1, the fields 20 bytes before their
// later places, the font size (300) as a pixel height.
TRecordBytes OldText(TOldFile& file, int sizeValue) {
  // The length matters as much as the fields: TOldFile writes a type code and the bare record,
  // with no length between them, so the reader finds the next object only if it steps over exactly
  // 200 bytes.
  TRecordBytes r(200);
  r.PutString(9, 15, QStringLiteral("Text7"));
  r.PutI32(28, 40);  // left: 40 pixels = 10.583 mm at 96 PPI
  r.PutI32(32, 20);  // top: 20 pixels = 5.292 mm
  r.PutI32(44, 300);
  const QByteArray text = "Old text";
  // The record holds just length and offset; the characters go into the blob of the file passed
  // in. The record therefore has to be added to that same TOldFile, or its offset points into
  // another file's blob.
  r.PutI32(56, static_cast<std::int32_t>(text.size()));
  r.PutI32(60, file.AddBlob(text));
  r.PutString(92, 30, QStringLiteral("Arial"));
  r.PutI32(136, 100);
  r.PutI32(164, sizeValue);
  // The zoom the record was saved at. It applies to the font size but not to the position: in
  // version 300 a size of 16 gives 16 / 2 = 8 pixels, and 8 * 72 / 96 = 6 points.
  r.PutF64(192, 2.0);
  return r;
}

// Two objects of different record lengths, so the line is read properly only if the text record
// before it was measured properly. Positions are converted with 25.4 / 96 and come out rounded to
// three decimals, which is why the expected values are short decimals.
TEST(OlderLabelFiles, Version300TextAndLineUsePixelsAndBecomeMillimetres) {
  TOldFile file{300};
  file.AddObject(1, OldText(file, 16));  // 16 pixels high at zoom 2 = 6 points
  TRecordBytes line(64);
  line.PutString(8, 15, QStringLiteral("Line1"));
  line.PutI32(24, 2);
  line.PutF64(32, 0.5);
  // Start x, start y, end x, end y, in pixels. 10 * 25.4 / 96 = 2.6458 is expected as 2.646, and
  // 96 pixels are exactly 25.4 mm; the line width at 32 is already in millimetres.
  for (int i = 0; i < 4; ++i) line.PutI32(40 + 4 * i, std::array{10, 20, 96, 20}[i]);
  line.PutF64(56, 2.0);
  file.AddObject(4, line);
  TLoadResult result;
  auto doc = Load(file.Bytes(Page(800)), &result);
  ASSERT_TRUE(result.ok()) << result.message.toStdString();
  EXPECT_EQ(result.version, 300);
  EXPECT_EQ(doc->PageSetup().LabelWidth, 800) << "page record at 89";
  EXPECT_EQ(doc->PrinterModel(), 3) << "printer model at 48";
  EXPECT_EQ(doc->PrinterSetting().Dpi(), 300);
  EXPECT_EQ(doc->FitMode(), 0);
  ASSERT_EQ(doc->Objects().Count(), 2u);
  // The cast checks that type code 1 became a text object; the assertion after it stops the test
  // before a null pointer is used.
  const auto* text = dynamic_cast<TOAText*>(doc->Objects().At(0));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Name(), QStringLiteral("Text7"));
  EXPECT_EQ(text->Text(), QStringLiteral("Old text"));
  EXPECT_DOUBLE_EQ(text->AbsLeft(), 10.583);
  EXPECT_DOUBLE_EQ(text->AbsTop(), 5.292);
  EXPECT_EQ(text->PrnDPI(), 300);
  EXPECT_EQ(text->FontSizePt(), 6);
  const auto* l = dynamic_cast<TOALine*>(doc->Objects().At(1));
  ASSERT_TRUE(l);
  EXPECT_DOUBLE_EQ(l->AbsStartX(), 2.646);
  EXPECT_DOUBLE_EQ(l->AbsEndX(), 25.4);
  EXPECT_DOUBLE_EQ(l->MMLineWidth(), 0.5);

  // Saved again it is a version 3400 file with the millimetres in the text record.
  const QByteArray again = LabelFileBytes(*doc);
  EXPECT_EQ(I32(again, 36), 3400);
  // The first object's type code. Before it lie 48 + 8 header bytes, the printer model (1), the
  // printer setting (40), the page (60), zoom (4) and object count (4), 165 in all, so its record
  // starts at 166. Version 300 lacks the 8 extra header bytes and has its first object at 157.
  EXPECT_EQ(again[165], 1);
  EXPECT_DOUBLE_EQ(F64(again, 166 + 32), 10.583);
  EXPECT_DOUBLE_EQ(F64(again, 166 + 40), 5.292);
  // The size in points, now at 184 instead of 164. Finding 6 here and not 16 shows that the
  // converted value was saved.
  EXPECT_EQ(I32(again, 166 + 184), 6);
}

// Covers two rules: the version number alone is enough to accept a version 300 file, and the font
// size changes its meaning between 300 and 310 although the record layout is shared.
TEST(OlderLabelFiles, Version310KeepsPointsAndAHeaderWithoutSignatureStillReads) {
  TOldFile file{300};
  file.signature = "Etikett";  // not the signature: version 300 alone makes it a label file
  file.AddObject(1, OldText(file, 16));
  TLoadResult result;
  auto doc = Load(file.Bytes(), &result);
  EXPECT_TRUE(result.ok()) << result.message.toStdString();
  EXPECT_EQ(doc->Objects().Count(), 1u);

  // The same record builder with size 9: version 310 already stores points, so neither the zoom of
  // 2 nor the pixel conversion may touch it. Read as version 300 it would become 9 / 2 * 72 / 96,
  // about 3 points.
  TOldFile v310{310};
  v310.AddObject(1, OldText(v310, 9));
  auto doc310 = Load(v310.Bytes(), &result);
  ASSERT_TRUE(result.ok()) << result.message.toStdString();
  EXPECT_EQ(static_cast<TOAText*>(doc310->Objects().At(0))->FontSizePt(), 9);
}

// Version 320 has the 56-byte header and positions in millimetres, but still shorter variable
// records and a data source without a record number. The sections follow one another without
// markers, so one wrong length would spoil everything read after it.
TEST(OlderLabelFiles, Version320RecordsAndTheOlderVariableRecords) {
  TOldFile file{320};
  TRecordBytes text(216);
  text.PutString(9, 15, QStringLiteral("T"));
  text.PutF64(32, 12.5);
  text.PutI32(184, 11);
  text.PutF64(208, 2.0);
  file.AddObject(1, text);
  TRecordBytes rect(80);
  // The lowest byte is red, so 0x0000FF has to come back as QColor(255, 0, 0); swapped byte order
  // would give blue.
  rect.PutI32(8, 0x0000FF);  // colour: up to 320 it is the pen's
  rect.PutF64(40, 7);
  rect.PutF64(56, 20);
  rect.PutF64(64, 10);
  rect.PutF64(72, 2.0);
  file.AddObject(5, rect);
  // One database field of 344 bytes (no trim flag block) and one counter.
  file.variables = QByteArray("\x01\x00\x00\x01\x00", 5);
  // The records follow the five count bytes in the order of the counts: the database field first,
  // then the counter. If the field were read with a longer, later length, the counter's name would
  // be taken from the wrong place.
  TRecordBytes field(344);
  field.PutString(0, 30, QStringLiteral("Article"));
  // A value above 127 on purpose: read as a signed byte, 150 would turn into -106.
  field.PutU8(232, 150);  // MaxLength of its output format
  field.PutString(233, 50, QStringLiteral("No."));
  file.variables.append(field.Bytes());
  TCounterVar counter;
  counter.Name = QStringLiteral("Counter1");
  file.variables.append(counter.ToBytes());
  // Active data source without a record number.
  file.dataSource = QByteArray("\x01", 1);
  // Lengths of the query text, the connection string and a third part that is empty here. The
  // parts follow without separators, so \"QUERYabc\" is split by 5 and 3 alone.
  for (int length : {5, 3, 0}) file.dataSource.append(reinterpret_cast<const char*>(&length), 4);
  file.dataSource.append("QUERYabc");

  TLoadResult result;
  auto doc = Load(file.Bytes(Page(600)), &result);
  ASSERT_TRUE(result.ok()) << result.message.toStdString();
  ASSERT_EQ(doc->Objects().Count(), 2u);
  EXPECT_EQ(static_cast<TOAText*>(doc->Objects().At(0))->AbsLeft(), 12.5);
  EXPECT_EQ(static_cast<TOAText*>(doc->Objects().At(0))->FontSizePt(), 11);
  const auto* r = static_cast<TOARectangle*>(doc->Objects().At(1));
  EXPECT_EQ(r->Pen().color(), QColor(255, 0, 0));
  EXPECT_EQ(r->AbsWidth(), 20);
  ASSERT_EQ(doc->Variables().DatabaseFields.size(), 1u);
  const TDatabaseFieldVar& f = doc->Variables().DatabaseFields[0];
  EXPECT_EQ(f.FieldName, QStringLiteral("Article"));
  // The 344-byte record has no place for the trim flag, so the field has to get 0 and not bytes of
  // the counter that follows.
  EXPECT_EQ(f.TrimValue, 0);
  EXPECT_EQ(f.Format.MaxLength, 150);
  EXPECT_EQ(f.Format.Prefix, QStringLiteral("No."));
  ASSERT_EQ(doc->Variables().Counters.size(), 1u);
  EXPECT_EQ(doc->Variables().Counters[0].Name, QStringLiteral("Counter1"));
  const TStoredDataSource& source = doc->StoredDataSource();
  EXPECT_TRUE(source.Active);
  EXPECT_EQ(source.RecordNumber, 0);
  EXPECT_EQ(source.QueryText, QByteArray("QUERY"));
  EXPECT_EQ(source.ConnectionString, QByteArray("abc"));
}

// A byte that version 1112 filled without meaning must not be taken over, while the print flag
// just before it counts. The second object shows that type code 8 is known to this version and
// that the 224-byte text record was stepped over correctly.
TEST(OlderLabelFiles, Version1112HasInverseAreasAndIgnoresThePrinterVariableFlag) {
  TOldFile file{1112};
  TRecordBytes text(224);
  text.PutF64(208, 2.0);
  text.PutI32(216, 1);  // do not print
  text.PutU8(220, 1);   // written by 1112 without meaning
  file.AddObject(1, text);
  TRecordBytes inverse(72);
  inverse.PutString(4, 15, QStringLiteral("Inv"));
  inverse.PutF64(40, 10);
  inverse.PutF64(48, 5);
  inverse.PutF64(56, 2.0);
  file.AddObject(8, inverse);
  TLoadResult result;
  auto doc = Load(file.Bytes(), &result);
  ASSERT_TRUE(result.ok()) << result.message.toStdString();
  ASSERT_EQ(doc->Objects().Count(), 2u);
  const auto* text1112 = static_cast<TOAText*>(doc->Objects().At(0));
  EXPECT_TRUE(text1112->DoNotPrint());
  EXPECT_EQ(text1112->PrnVarFlag(), 0);
  EXPECT_EQ(static_cast<TOAInvertArea*>(doc->Objects().At(1))->AbsWidth(), 10);
}

// Barcode records differ between 320 and 300 in length, field places and units. The same field at
// 32 holds dots in one version and millimetres in the other, so each half checks its own
// conversion.
TEST(OlderLabelFiles, OlderBarcodesUseTheOlderSymbologyNumbersAndUnits) {
  TOldFile v320{320};
  TRecordBytes b320(280);
  b320.PutU8(12, 4);    // 4 = Code 128 in the older numbering
  b320.PutI32(32, 24);  // label distance: 24 dots
  b320.PutString(44, 15, QStringLiteral("Code"));
  b320.PutF64(64, 9.5);   // AbsLeft
  b320.PutI32(128, 300);  // PrnDPI
  const QByteArray text = "12345";
  // Two pairs of offset and length follow each other. The text is the first entry in the blob, so
  // the second pair, offset 0 and length 5, refers to the same \"12345\".
  b320.PutI32(104, v320.AddBlob(text));  // text offset, then length
  b320.PutI32(108, static_cast<std::int32_t>(text.size()));
  b320.PutI32(112, 0);
  b320.PutI32(116, static_cast<std::int32_t>(text.size()));
  b320.PutF64(272, 2.0);
  v320.AddObject(2, b320);
  TLoadResult result;
  auto doc = Load(v320.Bytes(), &result);
  ASSERT_TRUE(result.ok()) << result.message.toStdString();
  ASSERT_EQ(doc->Objects().Count(), 1u);
  const auto* b = static_cast<TOABarCode*>(doc->Objects().At(0));
  EXPECT_EQ(b->BarCodeType(), bcCode128);
  EXPECT_EQ(b->Name(), QStringLiteral("Code"));
  EXPECT_EQ(b->AbsLeft(), 9.5);
  EXPECT_EQ(b->PrnDPI(), 300);
  // Dots become millimetres through the printer resolution and the zoom: 24 * 25.4 / (300 * 2) =
  // 1.016.
  EXPECT_DOUBLE_EQ(b->LabelDistance(), 24 * 25.4 / (300 * 2.0)) << "dots at the reading zoom";
  EXPECT_EQ(b->Text(), QStringLiteral("12345"));

  TOldFile v300{300};
  TRecordBytes b300(264);
  b300.PutU8(12, 20);     // QR
  b300.PutI32(32, 2);     // label distance in millimetres
  b300.PutI32(64, 96);    // left: 96 pixels at zoom 1 = 25.4 mm
  b300.PutI32(112, 203);  // PrnDPI
  // Unlike the size of a version 300 text, this one is only divided by the zoom, 20 / 2 = 10, with
  // no conversion from pixels to points.
  b300.PutI32(248, 20);   // font size at zoom 2: 10 points
  b300.PutF64(256, 2.0);
  v300.AddObject(2, b300);
  // Assigning to doc destroys the first document and the objects it owns. Pointer b dangles from
  // here on, so checks on the first barcode have to stay above this line.
  doc = Load(v300.Bytes(), &result);
  ASSERT_TRUE(result.ok()) << result.message.toStdString();
  ASSERT_EQ(doc->Objects().Count(), 1u);
  const auto* q = static_cast<TOABarCode*>(doc->Objects().At(0));
  EXPECT_EQ(q->BarCodeType(), bcCodeQR);
  EXPECT_EQ(q->LabelDistance(), 2);
  EXPECT_DOUBLE_EQ(q->AbsLeft(), 25.4);
  EXPECT_EQ(q->TextFont().Size, 10);
}

// Reads just the page from files on disk. The page starts at 89 for version 300 and at 97 for
// version 320, and the different widths show which file each answer came from.
TEST(OlderLabelFiles, ReadPageSetupFollowsTheVersion) {
  QTemporaryDir dir;
  // Writes a file into the temporary directory and returns its path. The QFile is local, so it is
  // flushed and closed before the caller opens the path for reading.
  auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  };
  TPageSetup page;
  page = TPageSetup{};
  EXPECT_TRUE(ReadPageSetup(write(QStringLiteral("300.zkf"), TOldFile{300}.Bytes(Page(321))), page));
  EXPECT_EQ(page.LabelWidth, 321);
  EXPECT_TRUE(ReadPageSetup(write(QStringLiteral("320.zkf"), TOldFile{320}.Bytes(Page(432))), page));
  EXPECT_EQ(page.LabelWidth, 432);
  // TOldFile gives an unlisted version the newer header, so the width 555 is really there to be
  // found. Page still holds 432 from the call before, which is how the next check sees that a
  // refusal leaves the argument alone.
  EXPECT_FALSE(ReadPageSetup(write(QStringLiteral("999.zkf"), TOldFile{999}.Bytes(Page(555))), page));
  EXPECT_EQ(page.LabelWidth, 432) << "unchanged for an unknown version";
}

// The legacy format before the version field: marker 0x2A02 at 52, page block at 62.
QByteArray LegacyFile(std::int32_t objects) {
  QByteArray out(62, '\0');
  out[52] = 0x02;
  out[53] = 0x2A;
  auto f64 = [&](double v) { out.append(reinterpret_cast<const char*>(&v), 8); };
  auto i32 = [&](std::int32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  f64(50.04);  // label width
  f64(30);     // label height
  i32(2);      // rows
  i32(3);      // columns
  f64(160);    // paper width
  f64(64);
  f64(1.5);   // left margin
  f64(2);     // top margin
  f64(3.25);  // horizontal gap
  f64(4);     // vertical gap
  i32(0);     // skipped
  i32(objects);
  out.append(5, '\0');  // variable counts
  out.append('\0');     // data source off
  // Written last because the size is known only after everything has been appended.
  qToLittleEndian<std::int32_t>(static_cast<std::int32_t>(out.size()), out.data() + 58);
  return out;
}

// Checks three outcomes: a file without objects loads, one with objects gives up its page but is
// reported as damaged, and a changed marker is not recognised at all.
TEST(OlderLabelFiles, LegacyFormatTakesItsPageAndNamesWhatItCannotRead) {
  // The defaults are shared by the whole program and Load does not reset them. They are reset here
  // so that no earlier test shows through, and the model has to be set before loading, since the
  // document takes it from there.
  ProgramDefaults() = TProgramDefaults();
  ProgramDefaults().PrinterModel = 9;
  TLoadResult result;
  auto doc = Load(LegacyFile(0), &result);
  ASSERT_TRUE(result.ok()) << result.message.toStdString();
  const TPageSetup& page = doc->PageSetup();
  // Millimetres become whole tenths: 50.04 mm is 500.4 and is rounded to 500.
  EXPECT_EQ(page.LabelWidth, 500);
  EXPECT_EQ(page.LabelHeight, 300);
  EXPECT_EQ(page.Rows, 2);
  EXPECT_EQ(page.Columns, 3);
  EXPECT_EQ(page.PaperWidth, 1600);
  EXPECT_EQ(page.LeftMargin, 15);
  EXPECT_EQ(page.ColumnGap, 32) << "32.5 rounds to even";
  EXPECT_EQ(page.RightMargin, 0);
  EXPECT_EQ(doc->PrinterModel(), 9) << "the program's current model";
  EXPECT_EQ(doc->ZoomPercent(), 200);

  // A separate document, as the result is only partly usable: the status is Damaged and the
  // message gives the number of objects, yet the page has been taken over.
  auto withObjects = Load(LegacyFile(3), &result);
  EXPECT_EQ(result.status, TLoadStatus::Damaged);
  EXPECT_TRUE(result.message.contains(QStringLiteral("3 objects"))) << result.message.toStdString();
  EXPECT_EQ(withObjects->PageSetup().LabelWidth, 500);
  EXPECT_TRUE(withObjects->Untitled()) << "a plain save must not overwrite the old file";

  QByteArray unknown = LegacyFile(0);
  // Only the high byte of the marker changes, from 0x2A02 to 0x2B02, so the rest of the file is
  // still valid and the marker alone decides the status.
  unknown[53] = 0x2B;
  Load(unknown, &result);
  EXPECT_EQ(result.status, TLoadStatus::UnknownFormat);
  EXPECT_TRUE(result.message.contains(QStringLiteral("test.zkf")));
}

}  // namespace
}  // namespace stikora
