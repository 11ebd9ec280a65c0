// Codeword choices of the high-level encodation, checked on the codewords themselves.
#include "Compaction.h"
#include "HighLevelEncoder.h"
#include "TextCompaction.h"

#include "SymbolReader.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace stikora::pdf417 {
namespace {

// The result code is checked here without stopping the test, so the codewords come back even after
// a mismatch and a caller that indexes them has to check their count first. A literal passed as
// data ends at its first NUL, so input holding a zero byte needs a std::string with an explicit
// length.
Codewords encode(const std::string& data, Result expected = Result::Ok) {
  Codewords out;
  EXPECT_EQ(EncodeHighLevel(reinterpret_cast<const uint8_t*>(data.data()), data.size(), out), expected);
  return out;
}

// The comment has three uses: failure message, printed parameter and, through test::ByComment,
// test name. Two cases therefore need comments that still differ once everything but letters and
// digits has become '_', because gtest wants unique names within a suite.
struct EncodationCase {
  const char* comment;
  std::string data;
  Codewords expected;
  friend void PrintTo(const EncodationCase& c, std::ostream* os) { *os << c.comment; }
};

class Encodation : public ::testing::TestWithParam<EncodationCase> {};

// Success is expected by default, so failing input has no place in the table. The whole vector is
// compared, which fixes order, latches and padding together. For "A;<>@B" the sub-values are A 0,
// to Mixed 28, to Punctuation 25, then 0 1 2 3 for the four signs, back to Alpha 29, B 1 and the
// completing 29: ten values, five codewords.
TEST_P(Encodation, ChoosesTheseCodewords) {
  EXPECT_EQ(encode(GetParam().data), GetParam().expected) << GetParam().comment;
}

// Sub-values pair as 30 * first + second; an odd count ends with 29.
INSTANTIATE_TEST_SUITE_P(
    Rules, Encodation,
    ::testing::Values(
        EncodationCase{"12 digits stay in text: ml, then digit pairs, completed with 29",
                       "123456789012", {28 * 30 + 1, 2 * 30 + 3, 4 * 30 + 5, 6 * 30 + 7, 8 * 30 + 9, 0 * 30 + 1, 2 * 30 + 29}},
        EncodationCase{"a lone high byte between long text runs: 913 and the byte, Alpha continues without 900",
                       "ABCDEFGH\x80IJKLMNOP", {1, 63, 125, 187, 913, 128, 249, 311, 373, 435}},
        EncodationCase{"the shift keeps Lower: no second ll after the byte",
                       "abcdefg\x80hijk", {27 * 30 + 0, 1 * 30 + 2, 3 * 30 + 4, 5 * 30 + 6, 913, 128, 7 * 30 + 8, 9 * 30 + 10}},
        EncodationCase{"a single character is cheaper as a byte than as text",
                       "A", {901, 65}},
        EncodationCase{"a byte run stops before 5 text characters, which then need the text latch",
                       "\x80\x81" "ABCDE", {901, 128, 129, 900, 1, 63, 4 * 30 + 29}},
        EncodationCase{"short text cheaper than its length after a byte in text: 913; the last byte alone: 901",
                       "\x80" "AB\x81", {913, 128, 1, 901, 129}},
        EncodationCase{"short text not cheaper: it joins the byte run",
                       "\x80" "a\x81", {901, 128, 97, 129}},
        EncodationCase{"4 punctuation characters latch through Mixed; back to Alpha with 29",
                       "A;<>@B", {0 * 30 + 28, 25 * 30 + 0, 1 * 30 + 2, 3 * 30 + 29, 1 * 30 + 29}},
        EncodationCase{"3 punctuation characters are shifted one by one",
                       "A;<>B", {0 * 30 + 29, 0 * 30 + 29, 1 * 30 + 29, 2 * 30 + 1}},
        EncodationCase{"fewer than 5 capitals in Lower: Alpha shift before each",
                       "abCDe", {27 * 30 + 0, 1 * 30 + 27, 2 * 30 + 27, 3 * 30 + 4}},
        EncodationCase{"5 capitals in Lower latch to Alpha through Mixed",
                       "abCDEFGh", {27 * 30 + 0, 1 * 30 + 28, 28 * 30 + 2, 3 * 30 + 4, 5 * 30 + 6, 27 * 30 + 7}},
        EncodationCase{"from Punctuation to Lower: 29 then 27",
                       ";<>@a", {28 * 30 + 25, 0 * 30 + 1, 2 * 30 + 3, 29 * 30 + 27, 0 * 30 + 29}},
        EncodationCase{"Mixed-only characters latch Mixed; space stays in Mixed; capitals leave with 28",
                       "A1 +B", {0 * 30 + 28, 1 * 30 + 26, 20 * 30 + 28, 1 * 30 + 29}},
        EncodationCase{"tab, carriage return and line feed are text",
                       "AB\t\r\nCD", {0 * 30 + 1, 29 * 30 + 12, 29 * 30 + 11, 29 * 30 + 15, 2 * 30 + 3}}),
    test::ByComment());

// Pins the threshold from both sides: 13 digits switch to numeric compaction, 12 do not.
TEST(Encodation, ThirteenDigitsAreNumericTwelveAreText) {
  const Codewords thirteen = encode("1234567890123");
  // An empty result must end the test here, since the next lines read the first element and step
  // past it.
  ASSERT_FALSE(thirteen.empty());
  EXPECT_EQ(thirteen[0], kNumericLatch);
  Codewords digits;
  // CompactDigits writes the digit groups without a latch, so its output must equal everything
  // after the first codeword.
  CompactDigits(reinterpret_cast<const uint8_t*>("1234567890123"), 13, digits);
  EXPECT_EQ(Codewords(thirteen.begin() + 1, thirteen.end()), digits);

  // Text, then 13 digits: the text run stops where the digits begin; text latches back after them.
  const Codewords mixed = encode("AB1234567890123CD");
  // One codeword for "AB", the numeric latch, the digits, the text latch and one codeword for
  // "CD". With the leading 1 the 13 digits are a number between 900^4 and 900^5, so they take 5
  // codewords and the total is 9.
  ASSERT_EQ(mixed.size(), 1 + 1 + digits.size() + 1 + 1);
  EXPECT_EQ(mixed[0], 1);  // "AB"
  EXPECT_EQ(mixed[1], kNumericLatch);
  EXPECT_EQ(mixed[mixed.size() - 2], kTextLatch);
  EXPECT_EQ(mixed.back(), 2 * 30 + 3);  // "CD" in Alpha again

  // Looks at every codeword and not just the first, so a numeric latch further in would be noticed
  // too.
  for (uint16_t cw : encode("123456789012")) EXPECT_NE(cw, kNumericLatch);
}

// Six bytes pack into five codewords, so with the latch the sizes are 1 + 5 = 6 for six bytes and
// 1 + 5 + 1 = 7 for seven. The six-byte latch is expected when the length is a multiple of six,
// which the 12-byte string at the end confirms for two groups.
TEST(Encodation, SixBytesTake924SevenTake901) {
  const Codewords six = encode("\x80\x81\x82\x83\x84\x85");
  ASSERT_EQ(six.size(), 6u);
  EXPECT_EQ(six[0], kByteLatchSix);
  const Codewords seven = encode("\x80\x81\x82\x83\x84\x85\x86");
  ASSERT_EQ(seven.size(), 7u);
  EXPECT_EQ(seven[0], kByteLatch);
  // The five codewords of the full group are the same under either latch; only the latch and the
  // leftover byte differ.
  EXPECT_EQ(Codewords(seven.begin() + 1, seven.begin() + 6), Codewords(six.begin() + 1, six.end()));
  EXPECT_EQ(seven.back(), 0x86);  // the byte left over is one codeword
  EXPECT_EQ(encode(std::string(12, '\xff'))[0], kByteLatchSix);
}

// Two inputs pass the limit by different routes, text and bytes. The 2710 bytes are 451 groups of
// six, 451 * 5 = 2255 codewords, plus 4 single bytes.
TEST(Encodation, MoreThan928CodewordsFail) {
  // Alternating lower case letters and digits latch on every character: 2 sub-values each.
  std::string data;
  // 1000 characters at 2 sub-values each are about 2000 sub-values, and two share a codeword, so
  // the text needs roughly 1000 codewords.
  for (int i = 0; i < 1000; ++i) data += (i % 2) ? '1' : 'a';
  encode(data, Result::TooManyCodewords);
  // 2710 bytes are 2259 codewords.
  encode(std::string(2710, '\x80'), Result::TooManyCodewords);
}

TEST(Compaction, ByteGroupsAreBase900OfThe48BitValue) {
  // Five codewords below 900 whose base-900 value is the 48-bit number of the six bytes.
  const uint8_t ones[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  Codewords out;
  CompactBytes(ones, 6, out);
  // Five are enough because 2^48 is about 2.8 * 10^14 and 900^5 about 5.9 * 10^14. The count is
  // asserted first, so that the value below is built from a complete group.
  ASSERT_EQ(out.size(), 5u);
  uint64_t value = 0;
  for (uint16_t cw : out) {
    EXPECT_LT(cw, 900);
    // Rebuilds the number with the most significant codeword first; a reversed group would give
    // another value.
    value = value * 900 + cw;
  }
  EXPECT_EQ(value, 0xFFFFFFFFFFFFull);
  const uint8_t zeros[8] = {};
  out.clear();
  // Eight bytes are one group of five codewords and two single bytes, seven in all. Leading zeros
  // must be written out, or a reader could not recover the byte count.
  CompactBytes(zeros, 8, out);
  EXPECT_EQ(out, Codewords(7, 0));
}

TEST(Compaction, NumericGroupsOf44WithLeadingOne) {
  // "000213298174000" with its leading 1 is 1 000 213 298 174 000 = 1, 624, 434, 632, 282, 200 in base 900.
  Codewords out;
  CompactDigits(reinterpret_cast<const uint8_t*>("000213298174000"), 15, out);
  // The leading 1 is what preserves the three zeros at the front of the digits. The parentheses
  // around the list keep the macro from splitting it at its commas.
  EXPECT_EQ(out, (Codewords{1, 624, 434, 632, 282, 200}));
  // 44 digits make one group of 15 codewords; the 45th starts a second group ("19" = 19).
  const std::string digits45 = std::string(44, '9') + "9";
  out.clear();
  CompactDigits(reinterpret_cast<const uint8_t*>(digits45.data()), 45, out);
  // A 1 followed by 44 nines is just under 2 * 10^44, and 900^15 is about 2.06 * 10^44, so the
  // largest group still fits 15 codewords. The single digit left over adds the sixteenth.
  ASSERT_EQ(out.size(), 16u);
  EXPECT_EQ(out.back(), 19);
}

// TextCost has to count shifts, latches and padding exactly as CompactText writes them, from
// whichever submode the text starts in. "ab" takes one codeword from Lower (0, 1) but two from
// Alpha (27, 0, 1 and the completing 29).
TEST(TextCompaction, CostMatchesTheCodewordsWritten) {
  for (const char* text : {"A", "ab", "aB", "A;", ";<>@", "a1", "\n", "Ab;1"}) {
    for (Submode from : {Submode::Alpha, Submode::Lower, Submode::Mixed, Submode::Punctuation}) {
      Codewords out;
      const size_t n = std::char_traits<char>::length(text);
      CompactText(reinterpret_cast<const uint8_t*>(text), n, from, out);
      EXPECT_EQ(TextCost(reinterpret_cast<const uint8_t*>(text), n, from), out.size()) << text;
    }
  }
}

TEST(TextCompaction, PaddingInPunctuationEndsInAlpha) {
  Codewords out;
  // Odd count in Punctuation: the completing 29 latches a reader back to Alpha.
  EXPECT_EQ(CompactText(reinterpret_cast<const uint8_t*>(";"), 1, Submode::Punctuation, out), Submode::Alpha);
  // ';' has sub-value 0 in Punctuation and 29 completes the pair, which gives the single codeword
  // 29.
  EXPECT_EQ(out, (Codewords{0 * 30 + 29}));
  out.clear();
  // Two characters fill the codeword, so no 29 is added and the submode stays.
  EXPECT_EQ(CompactText(reinterpret_cast<const uint8_t*>(";<"), 2, Submode::Punctuation, out), Submode::Punctuation);
  out.clear();
  // The count is odd here as well, but in Lower 29 is only a shift for one following character, so
  // the submode survives the padding.
  EXPECT_EQ(CompactText(reinterpret_cast<const uint8_t*>("a"), 1, Submode::Lower, out), Submode::Lower);
}

}  // namespace
}  // namespace stikora::pdf417
