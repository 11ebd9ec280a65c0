// The C interface: argument checks and their order, the bitmap's layout, the size of the block.
#include "Stripecode.h"
#include "SymbolReader.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <string>

namespace stikora::pdf417::test {
namespace {

// One row of the argument table: the options and data length to pass and the code Stripecode must
// return, 1 for success or a negative value that tells which check failed.
struct ArgumentCase {
  const char* comment;
  Options options;
  int length;
  int expected;
  friend void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.comment; }
};

// Starts from a valid 5 x 10 grid without aspect values and lets the row alter it, so that the
// alteration accounts for the result. It takes a plain function pointer, so the lambdas passed in
// cannot capture anything.
Options with(void (*change)(Options&)) {
  Options o;
  o.columns = 5;
  o.rows = 10;
  o.aspectWidth = 0;
  o.aspectHeight = 0;
  change(o);
  return o;
}

// Options for a given grid at the given pixel sizes.
Options gridOptions(int columns, int rows, int moduleWidth, int rowHeight, int level = 2) {
  Options o;
  o.columns = columns;
  o.rows = rows;
  o.moduleWidth = moduleWidth;
  o.rowHeight = rowHeight;
  o.level = level;
  o.aspectWidth = o.aspectHeight = 0;
  return o;
}

class Arguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(Arguments, GiveThisResult) {
  const ArgumentCase& c = GetParam();
  // The data is all capitals, which text compaction packs two to a codeword; the rows that depend
  // on overflow or growth rely on this.
  const std::string data(c.length, 'A');
  uint8_t* block = reinterpret_cast<uint8_t*>(&block);  // must come back null on failure
  int32_t w = -1, h = -1;
  const Options& o = c.options;
  const int32_t r = Stripecode(reinterpret_cast<const uint8_t*>(data.data()), static_cast<uint16_t>(c.length), &block,
                               o.moduleWidth, o.rowHeight, o.columns, o.rows, o.aspectWidth, o.aspectHeight,
                               o.full, o.level, o.orientation, &w, &h);
  EXPECT_EQ(r, c.expected) << c.comment;
  if (r == 1) {
    EXPECT_NE(block, nullptr);
    // On success the caller owns the block and hands it back through PDF417Free. On failure the
    // pointer is null and there is nothing to release.
    EXPECT_EQ(PDF417Free(block), 1);
  } else {
    EXPECT_EQ(block, nullptr) << c.comment;
  }
}

// The grid rows sit on both sides of the limit of 928 codewords: 30 x 31 is 930 and refused, 30 x
// 30 is 900 and accepted. The row with negative columns also sets both aspect values, so that it
// does not trip the rule about a missing aspect and grid as well. 2710 capitals need 1355
// codewords and give -6, while level 7 alone adds 256 check codewords, more than one column can
// hold, and gives -7.
INSTANTIATE_TEST_SUITE_P(
    Table, Arguments,
    ::testing::Values(
        ArgumentCase{"valid", with([](Options&) {}), 10, 1},
        ArgumentCase{"module width 0", with([](Options& o) { o.moduleWidth = 0; }), 10, -1},
        ArgumentCase{"row height negative", with([](Options& o) { o.rowHeight = -3; }), 10, -1},
        ArgumentCase{"columns negative", with([](Options& o) { o.columns = -1; o.aspectWidth = 1; o.aspectHeight = 1; }), 10, -1},
        ArgumentCase{"aspect height negative", with([](Options& o) { o.aspectHeight = -1; }), 10, -1},
        ArgumentCase{"full 2", with([](Options& o) { o.full = 2; }), 10, -1},
        ArgumentCase{"level 9", with([](Options& o) { o.level = 9; }), 10, -1},
        ArgumentCase{"level -1", with([](Options& o) { o.level = -1; }), 10, -1},
        ArgumentCase{"orientation 4", with([](Options& o) { o.orientation = 4; }), 10, -1},
        ArgumentCase{"no aspect and no rows", with([](Options& o) { o.rows = 0; }), 10, -1},
        ArgumentCase{"30 x 31 exceeds 928", with([](Options& o) { o.columns = 30; o.rows = 31; }), 10, -1},
        ArgumentCase{"31 columns", with([](Options& o) { o.columns = 31; o.rows = 3; }), 10, -1},
        ArgumentCase{"91 rows", with([](Options& o) { o.columns = 1; o.rows = 91; }), 10, -1},
        ArgumentCase{"30 x 30 is allowed", with([](Options& o) { o.columns = 30; o.rows = 30; }), 10, 1},
        ArgumentCase{"length 0", with([](Options&) {}), 0, -2},
        ArgumentCase{"length 2711", with([](Options&) {}), 2711, -2},
        ArgumentCase{"argument checks come before the length check", with([](Options& o) { o.level = 9; }), 0, -1},
        ArgumentCase{"only one aspect value and no grid", with([](Options& o) { o.columns = 0; o.aspectWidth = 3; }), 10, -3},
        ArgumentCase{"length 2710 of text overflows 928 codewords", with([](Options&) {}), 2710, -6},
        ArgumentCase{"one column cannot grow past 89 rows", with([](Options& o) { o.columns = 1; o.rows = 3; o.level = 7; }), 10, -7},
        ArgumentCase{"given grid too small grows", with([](Options& o) { o.columns = 3; o.rows = 3; }), 50, 1}),
    ByComment());

TEST(Api, NullPointersAreRejected) {
  uint8_t* block = nullptr;
  int32_t w, h;
  const uint8_t data[] = {'A'};
  // The other arguments are valid in both calls, so -1 can come from the null pointer alone.
  EXPECT_EQ(Stripecode(nullptr, 1, &block, 1, 1, 5, 5, 0, 0, 1, 0, 0, &w, &h), -1);
  EXPECT_EQ(Stripecode(data, 1, nullptr, 1, 1, 5, 5, 0, 0, 1, 0, 0, &w, &h), -1);
}

TEST(Api, LevelEightWithMoreThan415DataCodewordsFails) {
  // 29 x 32 uses all 928 codewords. Level 8 takes 512 of them and the length descriptor one, which
  // leaves 415 for data. A last group of n digits takes n / 3 + 1 codewords, so 27 digits need 10
  // and 26 need 9.
  const Options o = gridOptions(29, 32, 2, 6, 8);
  // 902, 27 groups of 44 digits (15 codewords each) and 27 digits (10 codewords): 416 codewords.
  EXPECT_EQ(Encode(std::string(27 * 44 + 27, '7'), o).result, -6);
  // One digit less: the last group is 9 codewords, 415 in all.
  const std::string fits(27 * 44 + 26, '7');
  const Symbol s = Encode(fits, o);
  ASSERT_EQ(s.result, 1);
  EXPECT_EQ(Decode(s), fits);
}

TEST(Api, WidthsOfFullAndTruncatedRows) {
  for (int columns : {1, 7, 30}) {
    // "PDF417" is 4 data codewords: 7 with descriptor and level 0 EC; one column of 8 rows holds them.
    Options o = gridOptions(columns, 8, 3, 2, 0);
    Symbol s = Encode("PDF417", o);
    ASSERT_EQ(s.result, 1);
    // The 69 modules beside the data are the start pattern, two row indicators of 17 each and the
    // stop pattern of 18. The truncated form keeps the start, the left indicator and a single bar,
    // 17 + 17 + 1 = 35. One column is thus 258 pixels wide, or 156 truncated.
    EXPECT_EQ(s.width, 3 * (17 * columns + 69));
    EXPECT_EQ(s.height, 2 * 8);
    o.full = 0;
    s = Encode("PDF417", o);
    EXPECT_EQ(s.width, 3 * (17 * columns + 35));
  }
}

TEST(Api, BlockIsLinesOfWholeBytesMostSignificantBitFirst) {
  Options o = gridOptions(2, 3, 1, 2, 0);
  o.full = 0;
  const Symbol s = Encode("AB", o);
  ASSERT_EQ(s.result, 1);
  ASSERT_EQ(s.width, 17 * 2 + 35);  // 69 pixels: 9 bytes per line, 3 pad bits
  // Three rows, each two pixels high, make six lines of nine bytes.
  ASSERT_EQ(s.packed.size(), 9u * 6);
  for (int line = 0; line < 6; ++line) {
    const uint8_t* p = &s.packed[line * 9];
    EXPECT_EQ(p[0], 0xFF) << line;  // start pattern 11111111 01010100 0
    EXPECT_EQ(p[1], 0x54) << line;
    // Pixel 67 ends a codeword (a space), pixel 68 is the one-module stop bar, bits 69-71 are padding.
    EXPECT_EQ(p[8] & 0x0F, 0x08) << line;
    // Odd lines are the second line of their row and must equal the line nine bytes earlier. Even
    // lines begin a new row and have no such duplicate.
    if (line % 2) {
      EXPECT_EQ(0, std::memcmp(p, p - 9, 9)) << "row height repeats the line";
    }
  }
}

TEST(Api, OrientationsTurnTheUprightBitmap) {
  Options o = gridOptions(3, 7, 2, 5);
  const std::string data = "Orientation 1234567890123 check";
  const Symbol up = Encode(data, o);
  ASSERT_EQ(up.result, 1);
  for (int orientation = 1; orientation <= 3; ++orientation) {
    o.orientation = orientation;
    const Symbol s = Encode(data, o);
    ASSERT_EQ(s.result, 1);
    // Orientations 1 and 3 are quarter turns and swap the sides. The sizes are asserted before the
    // pixel loop because its source coordinates stay inside the upright bitmap only if they match.
    const bool quarter = orientation != 2;
    ASSERT_EQ(s.width, quarter ? up.height : up.width);
    ASSERT_EQ(s.height, quarter ? up.width : up.height);
    // Counted and checked once per orientation, so that a wrong turn gives one message instead of
    // one for each pixel.
    int mismatches = 0;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) {
        // The top left pixel comes from the bottom left corner for orientation 1, from the bottom
        // right for 2 and from the top right for 3. This comparison fixes the direction of the
        // turn, which the decoder alone would not, as it may read a symbol either way up.
        int ux, uy;  // where the pixel comes from in the upright bitmap
        if (orientation == 1) { ux = y; uy = up.height - 1 - x; }       // bottom row at the left
        else if (orientation == 2) { ux = up.width - 1 - x; uy = up.height - 1 - y; }
        else { ux = up.width - 1 - y; uy = x; }                           // top row at the left
        mismatches += s.pixel(x, y) != up.pixel(ux, uy);
      }
    EXPECT_EQ(mismatches, 0) << "orientation " << orientation;
    EXPECT_EQ(Decode(s), data) << "orientation " << orientation;
  }
}

}  // namespace
}  // namespace stikora::pdf417::test
