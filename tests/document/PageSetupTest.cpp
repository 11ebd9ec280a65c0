/*
 * Checks the fixed-size binary records of a label document byte by byte: page setup, header block
 * and printer setting. Tests set fields, turn the record into bytes, compare single offsets, and
 * read the bytes back to see that nothing is lost. The sizes derived from a page, automatic paper
 * and screen pixels, are checked with worked numbers.
 */
#include <gtest/gtest.h>

#include "document/PageSetup.h"
#include "document/PrinterSettingRecord.h"
#include "document/ProgramDefaults.h"
#include "support/FieldTableChecks.h"

namespace stikora {
namespace {

// Joins the low byte at the given offset with the high byte after it, so 01 11 reads as 0x1101.
// The casts to quint8 come first because char may be signed, and a byte such as 0xAB would
// otherwise spread its sign into the upper bits.
quint16 WordAt(const QByteArray& b, int at) {
  return static_cast<quint16>(static_cast<quint8>(b[at]) | static_cast<quint8>(b[at + 1]) << 8);
}

TEST(PageSetup, FieldsSitAtTheirOffsetsLittleEndian) {
  TPageSetup page;
  page.PageReserved[0] = 3;
  page.PageReserved[33] = 0xAB;
  // Distinct values with different high and low bytes, so swapped or shifted fields show.
  std::uint16_t TPageSetup::*fields[] = {&TPageSetup::PaperWidth,    &TPageSetup::PaperHeight, &TPageSetup::TopMargin,
                                         &TPageSetup::BottomMargin,  &TPageSetup::LeftMargin,  &TPageSetup::RightMargin,
                                         &TPageSetup::AutoPaperSize, &TPageSetup::LabelWidth,  &TPageSetup::LabelHeight,
                                         &TPageSetup::Columns,       &TPageSetup::Rows,        &TPageSetup::ColumnGap,
                                         &TPageSetup::RowGap};
  // Gives 0x1101 for the first field up to 0x1D0D for the last; the high byte is 0x10 above the
  // low one in each.
  for (int i = 0; i < 13; ++i) page.*fields[i] = static_cast<std::uint16_t>(0x0101 * (i + 1) + 0x1000);
  const QByteArray bytes = page.ToBytes();
  ASSERT_EQ(bytes.size(), 60);
  EXPECT_EQ(static_cast<quint8>(bytes[0]), 3);
  EXPECT_EQ(static_cast<quint8>(bytes[33]), 0xAB);
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(i);
    // The words follow 34 reserved bytes without gaps, so the thirteenth starts at 34 + 24 = 58
    // and ends the 60-byte record.
    EXPECT_EQ(WordAt(bytes, 34 + 2 * i), page.*fields[i]);
  }
  const auto back = TPageSetup::FromBytes(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, page);
  EXPECT_EQ(back->ToBytes(), bytes);
}

// The field tables themselves are passed on with the record sizes, so a field added to either is
// checked without changing this test.
TEST(PageSetup, PageAndPrinterSettingFieldsLieApartInsideTheirRecords) {
  test::ExpectFieldsApart(TPageSetup::Fields(), TPageSetup::kSize);
  test::ExpectFieldsApart(TPrinterSetting::Fields(), TPrinterSetting::kSize);
}

TEST(PageSetup, ShortRecordIsRejected) {
  // One byte too few is refused, while a longer record is accepted.
  EXPECT_FALSE(TPageSetup::FromBytes(QByteArray(59, '\0')).has_value());
  EXPECT_TRUE(TPageSetup::FromBytes(QByteArray(61, '\0')).has_value());
}

TEST(PageSetup, AutomaticPaperSize) {
  TPageSetup page;
  page.LabelWidth = 400;
  page.LabelHeight = 300;
  page.Columns = 2;
  page.Rows = 3;
  page.ColumnGap = 20;
  page.RowGap = 15;
  page.TopMargin = page.LeftMargin = 50;
  // Column gaps count only between columns, row gaps after each row: 2 × 400 + 20 = 820 wide, 3 ×
  // (300 + 15) = 945 high.
  page.ApplyAutoPaperSize();
  EXPECT_EQ(page.PaperWidth, 820);   // 2 × 40.0 + 1 × 2.0 mm
  EXPECT_EQ(page.PaperHeight, 945);  // a gap after every row, the last included
  // The margins are unsigned, so a sum of zero means that each of them was cleared, including the
  // two set to 50 above.
  EXPECT_EQ(page.TopMargin + page.BottomMargin + page.LeftMargin + page.RightMargin, 0);

  page.Columns = 3;  // 3 × 40.0 + 2 × 2.0 = 124.0 mm is wider than the printers take
  page.ApplyAutoPaperSize();
  // The computed 1240 is held to the limit of 1080.
  EXPECT_EQ(page.PaperWidth, 1080);
}

TEST(PageSetup, PixelCopiesAtTheScreenResolution) {
  ProgramDefaults() = TProgramDefaults();  // the factory page, whatever tests before changed
  const TPagePixels px = TPagePixels::From(ProgramDefaults().Page);
  EXPECT_EQ(px.LabelWidthPx, 302);   // 80 mm at 96 PPI = 302.36
  EXPECT_EQ(px.LabelHeightPx, 227);  // 60 mm = 226.77
  EXPECT_EQ(px.PaperWidthPx, 302);
}

TEST(HeaderBlock, InitialBlockCarriesSignatureAndVersion) {
  THeaderBlock h = THeaderBlock::Initial();
  const QByteArray b = h.ToBytes();
  ASSERT_EQ(b.size(), 48);
  // The signature is stored with its length in front: 14 in byte 1, then the 14 characters from
  // byte 2.
  EXPECT_EQ(b[1], 14);
  EXPECT_EQ(b.mid(2, 14), QByteArray("Label Document"));
  EXPECT_EQ(h.Version(), 3400);
  h.SetPrintPositionAdjust(-37);
  EXPECT_EQ(h.PrintPositionAdjust(), -37);
  EXPECT_EQ(static_cast<quint8>(h.ToBytes()[32]), 0xDB);  // -37 little-endian
  // The adjustment takes four bytes, 32 to 35. As a negative number it fills the upper ones with
  // 0xFF.
  EXPECT_EQ(static_cast<quint8>(h.ToBytes()[35]), 0xFF);
  EXPECT_EQ(THeaderBlock::FromBytes(h.ToBytes()), h);
}

TEST(PrinterSetting, PortAndResolutionBytes) {
  QByteArray raw(40, '\0');
  raw[1] = 7;
  raw[24] = 1;
  const TPrinterSetting s = TPrinterSetting::FromBytes(raw);
  EXPECT_EQ(s.PortKind(), 7);
  EXPECT_EQ(s.Dpi(), 300);
  // Bytes without a getter here must also come through unchanged.
  EXPECT_EQ(s.ToBytes(), raw);
  // Unlike the page record, a short one is not refused: 3 given bytes plus 37 zeros make the full
  // 40.
  EXPECT_EQ(TPrinterSetting::FromBytes(QByteArray(3, '\x05')).ToBytes().count('\0'), 37);  // short input zero-filled
}

}  // namespace
}  // namespace stikora
