// Symbols read back by ZXing: every compaction path, level, orientation and grid limit, and a
// seeded set of random inputs.
#include "SymbolReader.h"

#include <gtest/gtest.h>

#include <ostream>

#include <random>

namespace stikora::pdf417::test {
namespace {

// Bytes 0 to count - 1 in order; past 256 the values would start again from 0. The string contains
// a zero byte, so its length must come from size().
std::string bytesUpTo(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += static_cast<char>(i);
  return s;
}

// Appends whole copies and then cuts: ten digits repeated to 44 grow to 50 first. The unit must
// not be empty, or the loop would not end.
std::string repeat(const std::string& unit, size_t length) {
  std::string s;
  while (s.size() < length) s += unit;
  s.resize(length);
  return s;
}

// The data is a std::string, but a case written as a literal stops at its first zero byte, so data
// with zeros comes from bytesUpTo.
struct DecodeCase {
  const char* comment;
  std::string data;
  friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.comment; }
};

class DecodesPath : public ::testing::TestWithParam<DecodeCase> {};

// Each input is encoded twice, with and without the right-hand side of the symbol, because
// truncation must not change the data read back.
TEST_P(DecodesPath, FullAndTruncated) {
  for (int full : {1, 0}) {
    Options o;
    o.full = full;
    o.level = 1;
    const Symbol s = Encode(GetParam().data, o);
    ASSERT_EQ(s.result, 1) << GetParam().comment;
    EXPECT_EQ(Decode(s), GetParam().data) << GetParam().comment << ", full " << full;
  }
}

// The rows aim at the encoder's decision points, such as 12 against 13 digits, where numeric
// compaction begins, and 44 against 45, where a second group begins. Literals are split after a
// hex escape when a hex digit follows, as in "\xdf" "e", since the escape would otherwise take in
// the "e".
INSTANTIATE_TEST_SUITE_P(
    Paths, DecodesPath,
    ::testing::Values(
        DecodeCase{"13 digits: numeric", "1234567890123"},
        DecodeCase{"12 digits: text", "123456789012"},
        DecodeCase{"44 digits: one full group", repeat("0123456789", 44)},
        DecodeCase{"45 digits: a group of one", repeat("9876543210", 45)},
        DecodeCase{"leading zeros survive the leading 1", "0000000000000000007"},
        DecodeCase{"1000 digits", repeat("31415926535897932384626433832795", 1000)},
        DecodeCase{"Alpha", "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG"},
        DecodeCase{"Lower", "the quick brown fox jumps over the lazy dog"},
        DecodeCase{"Lower with short and long capital runs", "abc DEF ghi JKLMNOP qrs T u"},
        DecodeCase{"Mixed", "12+34=46 & 5%^2 #7 $9.50 a/b"},
        DecodeCase{"Punctuation runs, latched and shifted", "a;<>@[\\]_`~!b\"|(){}?'c;d<<e"},
        DecodeCase{"every printable ASCII character", [] {
                     std::string s;
                     for (int c = 32; c < 127; ++c) s += char(c);
                     return s;
                   }()},
        DecodeCase{"tab, carriage return, line feed", "Line 1\r\nLine\t2\nEND\r"},
        DecodeCase{"one byte: 901", "\x01"},
        DecodeCase{"one character: a byte", "Z"},
        DecodeCase{"bytes 0-12: 924 at 6 and 12, 901 with 1-5 left over", bytesUpTo(13)},
        DecodeCase{"every byte value", bytesUpTo(256)},
        DecodeCase{"single high bytes between text: 913", "Stra\xdf" "e Gr\xfc\xdf" "e aus K\xf6ln"},
        DecodeCase{"high byte after a punctuation latch, odd count", ";<>@;\x80;<>@;"},
        DecodeCase{"high byte after a punctuation latch, even count", ";<>@;<\x81;<>@;<"},
        DecodeCase{"high byte in Mixed", "12345+\x82+12345"},
        DecodeCase{"high byte between numeric runs", "1234567890123\x83" "1234567890123"},
        DecodeCase{"byte run then digits then text", "\x80\x81\x82" "12345678901234567890ABCDE"},
        DecodeCase{"text, numeric, text", "ABC1234567890123456def"},
        DecodeCase{"short text cheaper than bytes inside binary", "\x90\x91" "AB\x92\x93" "cd\x94"},
        DecodeCase{"5 bytes left over at the end of a 901 run", bytesUpTo(11)}),
    ByComment());

TEST(Decode, EveryErrorCorrectionLevel) {
  const std::string data = "Level check: 1234567890123, \xe4\xf6\xfc and more text";
  for (int level = 0; level <= 8; ++level) {
    Options o;
    o.level = level;
    const Symbol s = Encode(data, o);
    ASSERT_EQ(s.result, 1) << level;
    EXPECT_EQ(Decode(s), data) << "level " << level;
    // The data would read back correctly even with another level, so the level that the reader
    // found in the symbol is compared too.
    EXPECT_EQ(DecodedLevel(s), std::to_string(level));
  }
}

TEST(Decode, FullAndTruncatedInEveryOrientation) {
  const std::string data = "Orientation test 0123456789012345 with \x80\x81 bytes";
  for (int full : {1, 0})
    for (int orientation = 0; orientation < 4; ++orientation) {
      Options o;
      o.full = full;
      o.orientation = orientation;
      const Symbol s = Encode(data, o);
      ASSERT_EQ(s.result, 1);
      EXPECT_EQ(Decode(s), data) << "full " << full << " orientation " << orientation;
    }
}

// A requested grid, the data for it and the rows the symbol must end up with, which differ from
// the requested rows when the encoder has to add some.
struct GridCase {
  const char* comment;
  int columns, rows, level;
  std::string data;
  int expectedRows;
};

TEST(Decode, GridsAtTheirLimits) {
  const std::string text = "Grid \x99 limit 42; ";
  // In one column each codeword takes a row. "G" needs 1 descriptor, 2 data and 2 check codewords,
  // so 3 rows grow to 5; the 249 digits need 1 + 86 + 2 = 89. The wider grids fill up to 928
  // codewords, with the unused places padded.
  const GridCase cases[] = {
      // "G" is 901 and one byte: with descriptor and 2 EC codewords 5 rows of one column.
      {"1 column, 3 rows asked, grown to 5", 1, 3, 0, "G", 5},
      {"1 x 90 given", 1, 90, 0, repeat(text, 50), 90},
      // 902 + 5 groups of 44 digits (75 codewords) + 29 digits (10 codewords) = 86 data codewords.
      {"1 column grown to 89 rows", 1, 3, 0, repeat("1234567", 249), 89},
      {"30 x 3", 30, 3, 0, repeat(text, 40), 3},
      {"30 x 30", 30, 30, 4, repeat(text, 300), 30},
      {"10 x 90", 10, 90, 5, repeat(text, 400), 90},
      {"29 x 32: 928 codewords", 29, 32, 3, repeat(text, 900), 32},
  };
  for (const GridCase& c : cases) {
    Options o;
    o.columns = c.columns;
    o.rows = c.rows;
    o.level = c.level;
    // With both aspect values at 0 the grid above decides the shape.
    o.aspectWidth = o.aspectHeight = 0;
    const Symbol s = Encode(c.data, o);
    ASSERT_EQ(s.result, 1) << c.comment;
    // The row count is not reported directly, so it is checked through the height in pixels.
    EXPECT_EQ(s.height, o.rowHeight * c.expectedRows) << c.comment;
    EXPECT_EQ(Decode(s), c.data) << c.comment;
  }
}

TEST(Decode, LargestInputsOfEachCompaction) {
  struct Case {
    const char* comment;
    std::string data;
  } cases[] = {
      {"2700 digits", repeat("2718281828459045235360287471352662497757", 2700)},
      {"1800 capitals", repeat("PDFSYMBOL", 1800)},
      {"1100 bytes", repeat(bytesUpTo(256), 1100)},
  };
  for (const Case& c : cases) {
    Options o;
    o.level = 0;
    o.aspectWidth = 1;
    o.aspectHeight = 1;
    const Symbol s = Encode(c.data, o);
    ASSERT_EQ(s.result, 1) << c.comment;
    EXPECT_EQ(Decode(s), c.data) << c.comment;
  }
}

TEST(Decode, OnePixelModules) {
  Options o;
  // 1 is the smallest module width the library accepts, so each bar and space here can be a single
  // pixel wide.
  o.moduleWidth = 1;
  o.rowHeight = 3;
  const std::string data = "Small modules 1234567890123";
  EXPECT_EQ(Decode(Encode(data, o)), data);
}

// Random data made of runs of one kind each, so that every path and every switch between them
// occurs; random grids, levels, truncation and orientation.
std::string randomData(std::mt19937& rng) {
  static const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
  static const std::string lower = "abcdefghijklmnopqrstuvwxyz ";
  static const std::string punctuation = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'&#+%=^";
  const size_t target = 1 + rng() % 300;
  std::string s;
  while (s.size() < target) {
    const int kind = rng() % 6;
    // Digit runs may reach 40 so that some pass the 13 digits at which numeric compaction starts;
    // with 12 at most, a single run would not get there.
    const int run = 1 + rng() % (kind == 0 ? 40 : 12);
    for (int i = 0; i < run; ++i) {
      switch (kind) {
        case 0: s += char('0' + rng() % 10); break;
        case 1: s += upper[rng() % upper.size()]; break;
        case 2: s += lower[rng() % lower.size()]; break;
        case 3: s += punctuation[rng() % punctuation.size()]; break;
        case 4: s += char(rng() % 256); break;
        // Setting i to run ends the loop after one byte, so that lone high bytes between other
        // kinds occur often.
        default: s += char(128 + rng() % 128); i = run; break;  // a single high byte
      }
    }
  }
  // The last run may overshoot the target and is cut, giving 1 to 300 bytes.
  s.resize(target);
  return s;
}

TEST(Decode, SeededRandomInputs) {
  // The standard fixes the output of mt19937 for a given seed, and the values are reduced with %
  // rather than a library distribution, so the inputs are the same on every platform. Adding or
  // removing a draw changes all inputs after it.
  std::mt19937 rng(417);
  int decoded = 0;
  constexpr int kInputs = 300;
  for (int n = 0; n < kInputs; ++n) {
    const std::string data = randomData(rng);
    Options o;
    o.level = rng() % 6;
    o.full = rng() % 2;
    o.orientation = rng() % 4;
    if (rng() % 2) {
      o.aspectWidth = 1 + rng() % 4;
      o.aspectHeight = 1 + rng() % 4;
    } else {
      o.aspectWidth = o.aspectHeight = 0;
      o.columns = 1 + rng() % 30;
      // Rows run from 3 to the smaller of 90 and 928 / columns, so the grid passes the argument
      // checks. For 30 columns 928 / 30 is 30, the modulus is 28 and the rows are 3 to 30; for one
      // column the modulus is 88 and they are 3 to 90.
      o.rows = 3 + rng() % (928 / o.columns - 2 < 88 ? 928 / o.columns - 2 : 88);
    }
    const Symbol s = Encode(data, o);
    // Long data in a narrow grid can need more rows than are allowed, which is a correct refusal
    // and no failure of the test.
    if (s.result == -7) continue;  // too many rows for a narrow given grid
    ASSERT_EQ(s.result, 1) << "input " << n;
    ASSERT_EQ(Decode(s), data) << "input " << n << " level " << o.level << " full " << o.full
                               << " orientation " << o.orientation << " columns " << o.columns;
    ++decoded;
  }
  // Limits how many inputs may be skipped: at least 270 of the 300 must have been decoded, or the
  // test would pass while checking little.
  EXPECT_GE(decoded, kInputs * 9 / 10);
}

}  // namespace
}  // namespace stikora::pdf417::test
