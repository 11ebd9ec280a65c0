// Every symbol the library draws must read back through ZXing as exactly the bytes it was given.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Encoder.h"
#include "Symbol.h"
#include "SymbolSizes.h"

namespace stikora::cellmark::test {
namespace {

std::string Repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

// Yields bytes from `first` to 255, so with the default all are high bytes: 128, 165, 202, 239,
// 148 and so on. As 37 and 128 share no factor, 128 bytes pass before the sequence repeats.
// `first` must be below 256, or the remainder divides by zero.
std::string Bytes128(int count, int first = 128) {
  std::string out;
  for (int i = 0; i < count; ++i) out += static_cast<char>(first + (i * 37) % (256 - first));
  return out;
}

// `data` is a std::string so that it can hold a NUL, but one made from a plain literal would stop
// there. Some literals in the table are split because a hex escape takes every hex digit after it:
// "\xE9" followed directly by "CD" would read as one escape.
struct Case {
  const char* name;
  std::string data;
  int shape;
};

// Each row drives the encoder down one path of its mode-switch rules.
const Case kCases[] = {
    {"single character", "A", 0},
    {"two digits stay ASCII", "12", 0},
    {"digit pairs", "123456", 0},
    {"odd digit run ends in ASCII", "1234567", 0},
    {"digits then letters", "12345abc", 0},
    {"C40 run", "ABCDEFGHIJ", 0},
    {"C40 keeps a small letter by Shift 3", "ABCDEFaGHIJK", 0},
    {"C40 keeps punctuation by Shift 2", "ABCDEF!GHIJKLM", 0},
    {"C40 keeps a control by Shift 1", "ABCDEF\tGHIJKLM", 0},
    {"C40 leaves for ASCII", "ABCDEF!!!!!!!!!!", 0},
    {"C40 leaves for digits", "ABCDEFGH12345678", 0},
    {"C40 leaves for Base 256", "ABCDEFGH\x80\x81xyz", 0},
    {"C40 leftover of one value", "ABCDEFG", 0},
    {"C40 leftover of two values", "ABCDEFGH", 0},
    {"C40 leftover shifted character", "ABCDEFGH!J", 0},
    {"Text run", "abcdefghij", 0},
    {"Text keeps capitals by Shift 3", "abcdeFghijk", 0},
    {"Text keeps {|}~ and DEL", "abcdef{g|h}i~j\x7fk", 0},
    {"Text leaves for ASCII", "abcdefgh@@@@@@@@@@", 0},
    {"Text leaves for digits", "abcdefgh1234567", 0},
    {"Text then C40", "abcdefgh!!!!!!ABCDEFGH", 0},
    {"spaces go to Text", "      ", 0},
    {"EDIFACT 8 values", "A.B.C.D.", 0},
    {"EDIFACT 9 values", "A.B.C.D.E", 0},
    {"EDIFACT 10 values", "A.B.C.D.E.", 0},
    {"EDIFACT 11 values", "A.B.C.D.E.F", 0},
    {"EDIFACT long", Repeat("A.B-C/D;E<", 12), 0},
    {"EDIFACT leaves for ASCII", "A.B.C.D.E.Fabc", 0},
    {"EDIFACT leaves for Base 256", "A.B.C.D.E.F\xC0\xC1", 0},
    {"EDIFACT leaves for digits", "A.B.C.D.E.1234567", 0},
    {"EDIFACT leaves for C40", "A.B.C.D.E.ABCDEFGHIJK", 0},
    {"EDIFACT leaves for Text", "A.B.C.D.E. 1 2 3 4 5 6", 0},
    {"single high byte by Upper Shift",
     "AB\xE9"
     "CD",
     0},
    {"two high bytes switch to Base 256",
     "AB\xE9\xEA"
     "CD",
     0},
    {"high byte at the end", "ABC\xFF", 0},
    {"Base 256 of 249 bytes", Bytes128(249), 0},
    {"Base 256 of 300 bytes", Bytes128(300), 0},
    {"Base 256 leaves for digits",
     "\x80\x81\x82"
     "12abc",
     0},
    {"Base 256 leaves for Text",
     "\x80\x81\x82"
     "abcdefgh",
     0},
    {"Base 256 leaves for C40",
     "\x80\x81\x82"
     "ABCDEFGH",
     0},
    {"Base 256 leaves for EDIFACT",
     "\x80\x81\x82"
     "A.B.C.D.E.",
     0},
    {"digits leave for Base 256",
     "1234\x80"
     "abc",
     0},
    {"all byte values",
     [] {
       // Starts with the NUL byte, which is why it is built character by character.
       std::string s;
       for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
       return s;
     }(),
     0},
    {"mixed label text",
     "Lot 4711/B, Best before 2027-01-31 \xB0"
     "C",
     0},
    {"rectangle, C40", "ABCDEFGHIJ", 1},
    {"rectangle, Base 256", Bytes128(40), 1},
    {"rectangle, EDIFACT", "A.B.C.D.E.F.G.", 1},
};

class DecodeCases : public ::testing::TestWithParam<Case> {};

TEST_P(DecodeCases, ReadsBackTheInput) {
  const Case& c = GetParam();
  const Bytes data = ToBytes(c.data);
  Options options;
  options.shape = c.shape;
  const auto decoded = RoundTrip(data, options);
  // Stops here when nothing was decoded, since the next line dereferences the result.
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, data);
}

INSTANTIATE_TEST_SUITE_P(Modes, DecodeCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "C40 run" becomes "C40_run". They must also be unique, so
                           // two rows may not differ in punctuation alone.
                           std::string name;
                           for (char ch : std::string(info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// Digit pairs fill a symbol one codeword per two digits, so 2 x capacity digits select exactly
// that size; one more pair selects the next.
TEST(DecodeSizes, EverySymbolSizeReadsBack) {
  for (Shape shape : {Shape::Square, Shape::Rectangle}) {
    for (const SymbolSize& size : SymbolSizes(shape)) {
      SCOPED_TRACE(std::to_string(size.rows) + "x" + std::to_string(size.cols));
      std::string digits;
      // The digits run 0741852963 and each following block of ten is shifted up by one, starting
      // 1852963074. Neighbouring blocks therefore differ, and codewords that change places show up
      // in the comparison. A capacity of 3 gives "074185".
      for (int i = 0; i < 2 * size.dataCodewords; ++i) digits += static_cast<char>('0' + (i * 7 + i / 10) % 10);
      Options options;
      options.shape = static_cast<int>(shape);
      // Fewer pixels per module keep the largest pictures down: 146 modules make 292 pixels a side
      // instead of 438.
      options.moduleSize = size.rows > 100 ? 2 : 3;
      const Picture picture = Draw(ToBytes(digits), options);
      ASSERT_EQ(picture.result, 0);
      // The dimensions prove which size was chosen; reading back alone would also succeed with a
      // larger symbol.
      EXPECT_EQ(picture.width, options.moduleSize * (size.cols + 2));
      EXPECT_EQ(picture.height, options.moduleSize * (size.rows + 2));
      const auto decoded = Decode(picture);
      ASSERT_TRUE(decoded.has_value());
      EXPECT_EQ(*decoded, ToBytes(digits));
    }
  }
}

// Random mixtures of the character kinds the modes care about, with a fixed seed.
TEST(DecodeRandom, SeededMixturesReadBack) {
  // The standard fixes this generator's output for a given seed, and the plain remainders below
  // avoid the distributions, whose results differ between libraries. A failing case number
  // therefore means the same data everywhere. Adding or reordering a draw changes all the cases
  // after it.
  std::mt19937 rng(20261215);
  const std::string kinds[] = {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ ", "abcdefghijklmnopqrstuvwxyz ",
                               "!\"#$%&'()*+,-./:;<=>?@[\\]^_", "`{|}~\x7f\t\r\n"};
  for (int n = 0; n < 400; ++n) {
    std::string data;
    // One to eight pieces of 1 to 24 characters give 1 to 192 bytes, so the data is never empty.
    const int pieces = 1 + static_cast<int>(rng() % 8);
    for (int p = 0; p < pieces; ++p) {
      // 0 to 4 pick a row of `kinds`, 5 gives high bytes and 6 gives arbitrary bytes, NUL
      // included. A new row in `kinds` needs these numbers moved as well.
      const int kind = static_cast<int>(rng() % 7);
      const int count = 1 + static_cast<int>(rng() % 24);
      for (int i = 0; i < count; ++i) {
        if (kind < 5) {
          data += kinds[kind][rng() % kinds[kind].size()];
        } else if (kind == 5) {
          data += static_cast<char>(128 + rng() % 128);
        } else {
          data += static_cast<char>(rng() % 256);
        }
      }
    }
    Options options;
    // Every third case asks for a rectangle, beginning with case 0.
    options.shape = n % 3 == 0 ? 1 : 0;
    SCOPED_TRACE("case " + std::to_string(n) + " shape " + std::to_string(options.shape));
    const Bytes bytes = ToBytes(data);
    const Picture picture = Draw(bytes, options);
    // A refused rectangle is accepted only if encoding the same bytes again really takes more than
    // 49 codewords. A refused square is not excused and fails at the assertion below.
    if (picture.result == -1 && options.shape == 1) {
      // Only because no rectangle is large enough.
      CodewordBuffer codewords;
      EncodeData(bytes.data(), bytes.size(), codewords);
      EXPECT_GT(codewords.Size(), 49u);
      continue;
    }
    ASSERT_EQ(picture.result, 0);
    const auto decoded = Decode(picture);
    ASSERT_TRUE(decoded.has_value());
    // ASSERT rather than EXPECT ends the test at the first mismatch, with the trace naming the
    // case and shape.
    ASSERT_EQ(*decoded, bytes);
  }
}

}  // namespace
}  // namespace stikora::cellmark::test
