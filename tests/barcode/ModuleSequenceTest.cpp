// Symbologies ZXing does not read, checked column by column against element sequences written
// out by hand from their digit tables (n = 1 dot, w = 2 or 3 dots). Column 0 and the last column
// of the raster stay blank unless a row says otherwise.

#include "BarcodeTestSupport.h"

#include <gtest/gtest.h>

namespace stikora {
namespace {

using test::Compact;
using test::Draw;
using test::Row;

struct SequenceCase {
  TBarCodeType type;
  QByteArray data;
  int w;
  std::string row;  // the expected raster row, spaces only for reading
  const char* derivation;
};

TEST(ModuleSequence, TwoOfFiveFamily) {
  const SequenceCase cases[] = {
      {bcCodeIndustrial25, "1", 3,
       "0 111 0 111 0 1  0  111 0 1 0 1 0 1 0 111  0  111 0 1 0 111 0",
       "start bars W W N, gap, 1 = WNNNW as bars, gap, stop W N W"},
      {bcCodeInter25, "123", 2,
       "0 1010  1 00 1 0 11 0 11 0 1 00  1 00 11 00 1 0 1 0 11 0  11 0 1 0",
       "0123: start NNNN, pair 0/1 (bars NNWWN, spaces WNNNW), pair 2/3 (NWNNW, WWNNN), stop W N N"},
      {bcCodeEurMatrix, "", 2, "0 110101 0 1011001 0 110101 0",
       "start W N N N N, gap, check digit 0 = NNWWN, gap, stop W N N N N"},
      {bcCodeEurMatrix, "123", 2,
       "0 110101 0 1101011 0 1001011 0 1100101 0 1001001 0 110101 0",
       "1 WNNNW, 2 NWNNW, 3 WWNNN, check 9 NWNWN ('3'·9 + '2'·7 = 809)"},
      {bcCodeJanMatrix, "5", 2, "0 11011 0 1001001 0 1100101 0 10011 0",
       "start W N W, 5 = NWNWN and check 0 = WWNNN in the Japanese table, stop N W W"},
      {bcCodePost25, "12345678901", 2,
       "0 1010 1101011 0 1001011 0 1100101 0 1011011 00 1101101 0 1001101 0 1010011 0 1101001 0"
       " 1001001 0 1011001 0 1101011 0 1101 0",
       "start NNNN, digits with N gaps except W after the fourth, stop W N N"},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.derivation);
    const QImage raster = Draw(c.type, c.data, 1, c.w, 3);
    EXPECT_EQ(Row(raster, 0), Compact(c.row));
    EXPECT_EQ(Row(raster, 2), Compact(c.row));
  }
}

TEST(ModuleSequence, AddOns) {
  const SequenceCase cases[] = {
      {bcCodeUPC2, "12", 1, "0 1011 0011001 01 0010011 0", "12 mod 4 = 0: L L"},
      {bcCodeUPC2, "15", 1, "0 1011 0110011 01 0111001 0", "15 mod 4 = 3: G G"},
      {bcCodeUPC5, "52495", 1,
       "0 1011 0111001 01 0010011 01 0011101 01 0001011 01 0110001 0",
       "3·(5+4+5) + 9·(2+9) = 141 → 1: G L G L L"},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.derivation);
    const QImage raster = Draw(c.type, c.data, 1, 1, 4);
    EXPECT_EQ(Row(raster, 0), Compact(c.row));
    EXPECT_EQ(Row(raster, 3), Compact(c.row));  // add-on bars are all full height
  }
}

TEST(ModuleSequence, PostnetShortBars) {
  // 12345, check digit (10 - 15 mod 10) mod 10 = 5. Tall bars reach row 0; short bars start at
  // row floor(38·23/38) = 23.
  const std::string top = Compact(
      "0 10  0000001010 0000100010 0000101000 0010000010 0010001000 0010001000  10 0");
  const std::string bottom = "0" + [] { std::string s; for (int i = 0; i < 32; ++i) s += "10"; return s; }() + "0";
  const QImage raster = Draw(bcCodePostnet, "12345", 1, 2, 38);
  EXPECT_EQ(raster.width(), 10 * 6 + 4 + 2);
  EXPECT_EQ(Row(raster, 0), top);
  EXPECT_EQ(Row(raster, 22), top);
  EXPECT_EQ(Row(raster, 23), bottom);
  EXPECT_EQ(Row(raster, 37), bottom);
  EXPECT_EQ(CheckValue(bcCodePostnet, "12345"), "5");
}

TEST(ModuleSequence, BearerFrame) {
  // "12" as Interleaved 2 of 5 inside a frame of t = 2: blank t + 11n on each side of the bars.
  const std::string bars = Compact("1010 11 0 1 00 1 0 1 0 11 00 1101");
  TLinearOptions options;
  options.bearer = 2;
  const QImage framed = Draw(bcCodeCYM, "12", 1, 2, 5, options);
  ASSERT_EQ(framed.width(), 22 + 22 + 4 + 2);
  ASSERT_EQ(framed.height(), 5 + 4);
  const std::string full(size_t(framed.width()), '1');
  const std::string middle = "11" + std::string(12, '0') + bars + std::string(12, '0') + "11";
  for (int y : {0, 1, 7, 8}) EXPECT_EQ(Row(framed, y), full) << "row " << y;
  for (int y : {2, 6}) EXPECT_EQ(Row(framed, y), middle) << "row " << y;
  // The screen path leaves the frame to the object: only the bars, at the same place.
  options.drawBearer = false;
  const QImage bare = Draw(bcCodeCYM, "12", 1, 2, 5, options);
  EXPECT_EQ(Row(bare, 0), std::string(size_t(bare.width()), '0'));
  EXPECT_EQ(Row(bare, 2), "00" + middle.substr(2, middle.size() - 4) + "00");
  // And ZXing reads it as the Interleaved symbol inside.
  options.drawBearer = true;
  EXPECT_EQ(test::Decode(Draw(bcCodeCYM, "1234567", 2, 5, 60, options), ZXing::BarcodeFormat::ITF),
            "01234567");
}

TEST(ModuleSequence, GuardExtension) {
  // Only the guards (and for UPC-A the first and last digit) go below the bar height.
  TLinearOptions options;
  options.guardExtension = 3;
  const QImage ean13 = Draw(bcCodeEAN13, "400638133393", 1, 1, 10, options);
  ASSERT_EQ(ean13.height(), 13);
  const std::string guards = Compact(
      "0 000000000 101 000000000000000000000000000000000000000000 01010"
      " 000000000000000000000000000000000000000000 101 0");
  EXPECT_EQ(Row(ean13, 10), guards);
  EXPECT_EQ(Row(ean13, 12), guards);
  const QImage upca = Draw(bcCodeUPCA, "03600029145", 1, 1, 10, options);
  // UPC-A starts at column 0: 9 blank, guard, digit 0 (L 0001101), ..., digit 2 (R 1101100), guard.
  const std::string upcaRow = Row(upca, 11);
  EXPECT_EQ(upcaRow.substr(0, 19), Compact("000000000 101 0001101"));
  EXPECT_EQ(upcaRow.substr(upcaRow.size() - 2 - 9 - 10), Compact("1101100 101 000000000 00"));
  const QImage upce = Draw(bcCodeUPCE, "123456", 1, 1, 10, options);
  EXPECT_EQ(Row(upce, 11), Compact("000000000 101 000000000000000000000000000000000000000000"
                                   " 010101 000000000 00"));
}

}  // namespace
}  // namespace stikora
