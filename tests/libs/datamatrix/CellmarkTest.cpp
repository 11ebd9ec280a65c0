// The exported call: argument checks, the size report, module size, polarity and orientation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cellmark.h"
#include "Symbol.h"

namespace stikora::cellmark::test {
namespace {

// Supplies a work buffer of the required size and narrows the plain ints to the call's types.
// `lineBytes` and `lines` go in as the bitmap's capacity and may come back as the needed size. The
// bitmap must really be as large as they claim.
int32_t Call(const Bytes& data, int32_t* lineBytes, int32_t* lines, std::vector<uint8_t>& bitmap, int moduleSize = 1,
             int orientation = 0, int polarity = 1, int shape = 0) {
  std::vector<uint8_t> work(CELLMARK_WORK_BYTES);
  return Cellmark(work.data(), bitmap.data(), lineBytes, lines, data.data(), static_cast<int32_t>(data.size()),
                  static_cast<int8_t>(moduleSize), static_cast<uint8_t>(orientation), static_cast<uint8_t>(polarity),
                  static_cast<uint8_t>(shape));
}

TEST(CellmarkCall, RejectsBadArguments) {
  struct Row {
    int moduleSize, orientation, polarity, shape;
    const char* why;
  };
  const Row rows[] = {
      {1, 0, 2, 0, "polarity beyond 1"},     {1, 0, 1, 2, "shape beyond 1"},       {0, 0, 1, 0, "module size 0"},
      {-3, 0, 1, 0, "negative module size"}, {1, 4, 1, 0, "orientation beyond 3"},
  };
  // The data is valid and the bitmap matches its stated 64 bytes by 64 lines (4096 bytes), so only
  // the argument named in `why` can cause the -1.
  const Bytes data = ToBytes("ABC");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    std::vector<uint8_t> bitmap(4096);
    int32_t lineBytes = 64, lines = 64;
    EXPECT_EQ(Call(data, &lineBytes, &lines, bitmap, r.moduleSize, r.orientation, r.polarity, r.shape), -1);
  }
  // These calls bypass the helper, which cannot pass a null work buffer or a length that differs
  // from the data. Each spoils one argument and leaves the others valid.
  std::vector<uint8_t> work(CELLMARK_WORK_BYTES), bitmap(4096);
  int32_t lineBytes = 64, lines = 64;
  EXPECT_EQ(Cellmark(work.data(), bitmap.data(), &lineBytes, &lines, data.data(), 0, 1, 0, 1, 0), -1) << "empty";
  EXPECT_EQ(Cellmark(work.data(), bitmap.data(), &lineBytes, &lines, nullptr, 3, 1, 0, 1, 0), -1) << "no data";
  EXPECT_EQ(Cellmark(nullptr, bitmap.data(), &lineBytes, &lines, data.data(), 3, 1, 0, 1, 0), -1) << "no work";
}

TEST(CellmarkCall, TooMuchDataForAnySymbol) {
  // 1555 bytes of Base 256 fill 144 x 144 exactly (latch + two length codewords + data); one more fails.
  Bytes data(1555, 0xE9);
  Picture fits = Draw(data, {1, 0, 1, 0});
  EXPECT_EQ(fits.result, 0);
  // 144 modules plus one quiet module on either side, at one pixel per module.
  EXPECT_EQ(fits.width, 146);
  data.push_back(0xE9);
  EXPECT_EQ(Draw(data, {1, 0, 1, 0}).result, -1);
  EXPECT_EQ(Draw(Bytes(100000, '7'), {1, 0, 1, 0}).result, -1);
}

TEST(CellmarkCall, RectangleHoldsAtMost49Codewords) {
  std::string digits(98, '4');  // 49 digit pairs
  EXPECT_EQ(Draw(ToBytes(digits), {1, 0, 1, 1}).result, 0);
  // 100 digits make 50 codewords, one more than the largest rectangle takes. The same data in a
  // square then shows that the shape was the limit, not the data.
  digits += "44";
  EXPECT_EQ(Draw(ToBytes(digits), {1, 0, 1, 1}).result, -1);
  const Picture square = Draw(ToBytes(digits), {1, 0, 1, 0});
  EXPECT_EQ(square.result, 0);
  EXPECT_EQ(square.width, 32 + 2);  // 50 codewords: 32 x 32 holds 62
}

TEST(CellmarkCall, DigitsSixInTenByTen) {
  // Six digits pack into three codewords, which is just what 10 x 10 holds; the quiet zone makes
  // it 12.
  const Picture p = Draw(ToBytes("123456"), {1, 0, 1, 0});
  ASSERT_EQ(p.result, 0);
  EXPECT_EQ(p.width, 12);
  EXPECT_EQ(p.height, 12);
}

TEST(CellmarkCall, SmallBitmapReportsTheNeededSize) {
  const Bytes data = ToBytes("A");
  std::vector<uint8_t> one(1, 0x5A);
  int32_t lineBytes = 1, lines = 1;
  // One byte by one line is too small, so the call returns -2 and overwrites both sizes.
  EXPECT_EQ(Call(data, &lineBytes, &lines, one, 4), -2);
  EXPECT_EQ(lineBytes, 12 * 4);  // 10 x 10 and the quiet zone
  EXPECT_EQ(lines, 12 * 4);
  EXPECT_EQ(one[0], 0x5A) << "nothing drawn";

  // Exactly the reported size is enough; one line less is not.
  const int32_t needBytes = (lineBytes + 7) / 8;
  const int32_t needLines = lines;
  std::vector<uint8_t> bitmap(static_cast<std::size_t>(needBytes) * needLines);
  int32_t b = needBytes, l = needLines - 1;
  EXPECT_EQ(Call(data, &b, &l, bitmap, 4), -2);
  b = needBytes;
  l = needLines;
  EXPECT_EQ(Call(data, &b, &l, bitmap, 4), 0);

  // A quarter turn of a rectangle asks for the turned size.
  int32_t tb = 0, tl = 0;
  // The 8 x 18 rectangle is 20 modules wide and 10 high with its quiet zone. Turned, at two pixels
  // per module, it needs 20 pixels by 40 lines.
  EXPECT_EQ(Call(data, &tb, &tl, one, 2, 1, 1, 1), -2);
  EXPECT_EQ(tb, 2 * (8 + 2));
  EXPECT_EQ(tl, 2 * (18 + 2));
}

TEST(CellmarkCall, QuietZoneFinderAndModuleSize) {
  const int ms = 5;
  const Picture p = Draw(ToBytes("Stikora"), {ms, 0, 1, 0});
  ASSERT_EQ(p.result, 0);
  // Counts modules with the quiet zone, so the symbol itself covers 1 to n - 2.
  const int n = p.width / ms;
  ASSERT_EQ(p.width % ms, 0);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const int mx = x / ms, my = y / ms;
      // every pixel of a module is alike
      ASSERT_EQ(p.Dark(x, y), p.Dark(mx * ms, my * ms));
      // The order of the branches settles the corners: the solid left and bottom edges come before
      // the timing edges that meet them. Since n is even, the top right module (n - 2, 1) is light
      // by either timing rule.
      const bool quiet = mx == 0 || my == 0 || mx == n - 1 || my == n - 1;
      if (quiet) {
        ASSERT_FALSE(p.Dark(x, y)) << "quiet zone";
      } else if (mx == 1 || my == n - 2) {
        ASSERT_TRUE(p.Dark(x, y)) << "left and bottom finder edges";
      } else if (my == 1) {
        ASSERT_EQ(p.Dark(x, y), mx % 2 == 1) << "top timing edge";
      } else if (mx == n - 2) {
        ASSERT_EQ(p.Dark(x, y), my % 2 == 0) << "right timing edge";
      }
    }
  }
}

TEST(CellmarkCall, PolarityZeroInvertsEveryBit) {
  const Bytes data = ToBytes("polarity");
  const Picture normal = Draw(data, {2, 0, 1, 0});
  const Picture inverted = Draw(data, {2, 0, 0, 0});
  ASSERT_EQ(normal.result, 0);
  ASSERT_EQ(inverted.result, 0);
  ASSERT_EQ(normal.width, inverted.width);
  for (int y = 0; y < normal.height; ++y) {
    for (int x = 0; x < normal.width; ++x) {
      // Pixels are packed with the leftmost in the highest bit: x = 10 is in byte 1, bit 7 - 2 =
      // 5. Padding bits past the width are not compared.
      const std::size_t at = static_cast<std::size_t>(y) * normal.lineBytes + x / 8;
      const int bit = 7 - x % 8;
      ASSERT_NE((normal.bits[at] >> bit) & 1, (inverted.bits[at] >> bit) & 1);
    }
  }
  EXPECT_EQ(Decode(inverted), data);
}

// Orientation 1 turns clockwise, 3 counter-clockwise, 2 half way; each reads back.
TEST(CellmarkCall, OrientationsTurnThePicture) {
  const Bytes data = ToBytes("turn me 0123");
  // The rectangle matters because its sides differ; a square would not reveal swapped width and
  // height.
  for (int shape : {0, 1}) {
    const Picture upright = Draw(data, {2, 0, 1, shape});
    ASSERT_EQ(upright.result, 0);
    const int w = upright.width, h = upright.height;
    for (int orientation = 1; orientation <= 3; ++orientation) {
      SCOPED_TRACE("shape " + std::to_string(shape) + " orientation " + std::to_string(orientation));
      const Picture turned = Draw(data, {2, orientation, 1, shape});
      ASSERT_EQ(turned.result, 0);
      const bool quarter = orientation != 2;
      ASSERT_EQ(turned.width, quarter ? h : w);
      ASSERT_EQ(turned.height, quarter ? w : h);
      for (int y = 0; y < turned.height; ++y) {
        for (int x = 0; x < turned.width; ++x) {
          int sx = 0, sy = 0;  // the upright pixel shown here
          // The mapping runs backwards, from the turned pixel to its source. For a clockwise turn,
          // (0, 0) shows upright (0, h - 1): the bottom left corner has moved to the top left.
          // Orientation 3 shows (w - 1, 0) there, the top right corner.
          if (orientation == 1) {
            sx = y;
            sy = h - 1 - x;
          } else if (orientation == 2) {
            sx = w - 1 - x;
            sy = h - 1 - y;
          } else {
            sx = w - 1 - y;
            sy = x;
          }
          ASSERT_EQ(turned.Dark(x, y), upright.Dark(sx, sy)) << x << "," << y;
        }
      }
      EXPECT_EQ(Decode(turned, false), data);
    }
  }
}

}  // namespace
}  // namespace stikora::cellmark::test
