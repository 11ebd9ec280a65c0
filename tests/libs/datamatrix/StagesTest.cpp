// The encoder's stages on their own: mode choice, codewords of each mode, symbol choice and
// padding, and the Reed-Solomon check codewords.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Encoder.h"
#include "Modes.h"
#include "Randomise.h"
#include "ReedSolomon.h"
#include "Segmenter.h"
#include "Symbol.h"
#include "SymbolSizes.h"

namespace stikora::cellmark {
// GoogleTest finds this overload by argument-dependent lookup, so it must sit in Segment's own
// namespace, outside the test namespace. Without it a failed comparison would not print the mode
// and bounds in this form.
void PrintTo(const Segment& s, std::ostream* os) {
  *os << "{mode " << int(s.mode) << ", " << s.begin << ", " << s.end << "}";
}
}  // namespace stikora::cellmark

namespace stikora::cellmark::test {
namespace {

// Copies the filled part of the buffer, so that a comparison checks the length as well as the
// values and a failure prints both lists.
std::vector<uint8_t> Words(const CodewordBuffer& b) { return std::vector<uint8_t>(b.Data(), b.Data() + b.Size()); }

// Runs the whole data stage, mode choice included, but not FinishData, so the result holds no
// padding.
std::vector<uint8_t> DataCodewords(const std::string& s) {
  CodewordBuffer out;
  const Bytes data = ToBytes(s);
  // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
  EXPECT_TRUE(EncodeData(data.data(), data.size(), out).ok);
  return Words(out);
}

// Calls Next until it returns false and copies each segment out, as the same seg object is filled
// again on the next call.
std::vector<Segment> Segments(const std::string& s) {
  std::vector<Segment> result;
  Segmenter segmenter(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  Segment seg{};
  while (segmenter.Next(seg)) result.push_back(seg);
  return result;
}

// The input becomes a std::string through its const char pointer, so a case ends at its first zero
// byte and cannot contain one.
struct SegmentCase {
  const char* input;
  std::vector<Segment> expected;
  const char* why;
};

TEST(Segmenter, SwitchRules) {
  using M = Mode;
  // Bounds are half-open: "x1234y" gives 0 to 1, 1 to 5 and 5 to 6, each segment beginning where
  // the last one ended. Literals are split after a high byte because a hex escape takes in every
  // hex digit that follows: "\xE9CD" in one piece would be read as a single, too large escape.
  const SegmentCase cases[] = {
      {"ABCDEFGHIJ", {{M::C40, 0, 10}}, "six capitals switch to C40 from the first"},
      {"ABCDEFaGHIJ", {{M::C40, 0, 11}}, "a small letter before capitals stays in C40"},
      {"ABCDEaFGHIJ", {{M::Ascii, 0, 11}}, "no run of six before the small letter: no switch"},
      {"ABCDEFabcdefghij",
       {{M::C40, 0, 6}, {M::Text, 6, 16}},
       "small letters followed by more leave C40; their own run then switches to Text"},
      {"abcdefghij", {{M::Text, 0, 10}}, "six small letters switch to Text"},
      {"123", {{M::Ascii, 0, 3}}, "three digits stay ASCII"},
      {"x1234y", {{M::Ascii, 0, 1}, {M::Digits, 1, 5}, {M::Ascii, 5, 6}}, "four digits switch to digit pairs"},
      {"AB\xE9"
       "CD",
       {{M::Ascii, 0, 5}},
       "a single high byte stays ASCII"},
      {"AB\xE9\xEA"
       "CD",
       {{M::Ascii, 0, 2}, {M::Base256, 2, 6}},
       "two high bytes switch to Base 256"},
      {"1234\xE9"
       "a",
       {{M::Digits, 0, 4}, {M::Base256, 4, 6}},
       "digit pairs end in Base 256 at a high byte"},
      {"\xE9\xEA"
       "12",
       {{M::Base256, 0, 2}, {M::Digits, 2, 4}},
       "two digits leave Base 256"},
      {"A.B.C.D.", {{M::Edifact, 0, 8}}, "eight EDIFACT characters"},
      {"A.B.C.D.abc", {{M::Edifact, 0, 8}, {M::Ascii, 8, 11}}, "a small letter leaves EDIFACT for ASCII"},
      {"A.B.C.D.1234", {{M::Edifact, 0, 8}, {M::Digits, 8, 12}}, "four digits leave EDIFACT"},
      {"A.B.C.D.ABCDEFGHI", {{M::Edifact, 0, 8}, {M::C40, 8, 17}}, "nine C40 characters leave EDIFACT"},
      {"ABCDEFG\xE9", {{M::C40, 0, 7}, {M::Base256, 7, 8}}, "a high byte leaves C40 for Base 256"},
      {"ABCDEF!GHIJKLMNOP", {{M::C40, 0, 17}}, "one punctuation mark among capitals stays"},
      {"ABCDEF!!!!!!!!!", {{M::C40, 0, 6}, {M::Edifact, 6, 15}}, "a run of punctuation leaves C40, then is EDIFACT"},
      {"ABCDEF!!!!abcd", {{M::C40, 0, 6}, {M::Ascii, 6, 14}}, "punctuation then small letters leave for ASCII"},
      {"ABCDEFGH1234", {{M::C40, 0, 8}, {M::Digits, 8, 12}}, "four digits leave C40"},
  };
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Segments(c.input), c.expected);
  }
}

// A pair of digits takes one codeword, 130 plus its value. With an odd count the last digit has no
// partner and is written as ASCII value plus 1, so "12345" gives 142, 164 and 54.
TEST(Codewords, DigitPairs) {
  EXPECT_EQ(DataCodewords("123456"), (std::vector<uint8_t>{130 + 12, 130 + 34, 130 + 56}));
  EXPECT_EQ(DataCodewords("12345"), (std::vector<uint8_t>{130 + 12, 130 + 34, '5' + 1}));
}

TEST(Codewords, AsciiAndUpperShift) {
  // Codeword 235 shifts just the next character into the upper half, where it is written as its
  // value less 128, plus 1: 0xE9 is 233 and gives 106. The "C" after it is plain ASCII again
  // without any switch back.
  EXPECT_EQ(DataCodewords("AB\xE9"
                          "C"),
            (std::vector<uint8_t>{'A' + 1, 'B' + 1, 235, 0xE9 - 127, 'C' + 1}));
}

TEST(Codewords, C40TriplesAndUnlatch) {
  // A = 14, I = 22, M = 26: 1600 * 14 + 40 * 22 + 26 + 1 = 23307 = 91 * 256 + 11
  CodewordBuffer out;
  ASSERT_TRUE(EncodeC40Text(reinterpret_cast<const uint8_t*>("AIMAIM"), 6, false, out));
  EXPECT_EQ(Words(out), (std::vector<uint8_t>{230, 91, 11, 91, 11, 254}));
  // The two values of "a" (Shift 3, 1) finish the triple; "B" alone follows in ASCII.
  CodewordBuffer shifted;
  // "A" is 14 and "a" takes two values, 2 for the shift and 1 for the letter, so the sum is 22482
  // = 87 * 256 + 210. "B" cannot fill a triple by itself, hence the unlatch 254 in front of its
  // ASCII codeword.
  ASSERT_TRUE(EncodeC40Text(reinterpret_cast<const uint8_t*>("AaB"), 3, false, shifted));
  const int packed = 1600 * 14 + 40 * 2 + 1 + 1;
  EXPECT_EQ(Words(shifted), (std::vector<uint8_t>{230, uint8_t(packed >> 8), uint8_t(packed & 255), 254, 'B' + 1}));
  // In Text the capitals take Shift 3.
  CodewordBuffer text;
  ASSERT_TRUE(EncodeC40Text(reinterpret_cast<const uint8_t*>("aA"), 2, true, text));
  const int textPacked = 1600 * 14 + 40 * 2 + 1 + 1;
  EXPECT_EQ(Words(text), (std::vector<uint8_t>{239, uint8_t(textPacked >> 8), uint8_t(textPacked & 255), 254}));
  // A shift that would be left alone in the last triple moves its character to ASCII.
  CodewordBuffer dangling;
  // "!" needs a shift and a value, four values in all with "A" and "B". Once "!" is moved out, two
  // values remain and make no full triple, so these go to ASCII too and not even the latch 230 is
  // written.
  ASSERT_TRUE(EncodeC40Text(reinterpret_cast<const uint8_t*>("AB!"), 3, false, dangling));
  EXPECT_EQ(Words(dangling), (std::vector<uint8_t>{'A' + 1, 'B' + 1, '!' + 1}));
}

TEST(Codewords, TrailingUnlatchIsDroppedAndRestoredWhenThereIsRoom) {
  struct Row {
    const char* input;
    Shape shape;
    std::size_t codewords;  // latch and triples, without the unlatch
    int capacity;           // of the symbol chosen
    bool unlatchWritten;
    const char* why;
  };
  // A latch is one codeword and each triple of capitals takes two: nine capitals need 1 + 3 * 2 =
  // 7, twelve need 9 and six need 5. The first two leave one place free in their symbol, which is
  // where the unlatch goes.
  const Row rows[] = {
      {"ABCDEFGHI", Shape::Square, 7, 8, true, "14 x 14 has room for the unlatch"},
      {"ABCDEFGHIJKL", Shape::Rectangle, 9, 10, true, "8 x 32 has room for the unlatch"},
      {"ABCDEF", Shape::Square, 5, 5, false, "12 x 12 is full: the symbol's end closes C40"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    const Bytes data = ToBytes(r.input);
    CodewordBuffer out;
    // EncodeData leaves the final C40 run open and reports it in openC40Text. FinishData needs
    // that result together with the same buffer, since the choice between unlatch and nothing
    // depends on the symbol's capacity.
    const EncodedData encoded = EncodeData(data.data(), data.size(), out);
    ASSERT_TRUE(encoded.openC40Text);
    ASSERT_EQ(out.Size(), r.codewords);
    const SymbolSize* symbol = FinishData(encoded, r.shape, out);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->dataCodewords, r.capacity);
    EXPECT_EQ(out.Size(), static_cast<std::size_t>(r.capacity));
    // The size test comes first so that a full symbol, which has no codeword at this index, is not
    // read past its end.
    EXPECT_EQ(out.Size() > r.codewords && out[r.codewords] == 254, r.unlatchWritten);
  }
}

TEST(Codewords, EdifactEndings) {
  struct Row {
    const char* input;
    std::vector<uint8_t> expected;
    const char* why;
  };
  // A = 1, B = 2, C = 3, D = 4, E = 5, unlatch = 31.
  const Row rows[] = {
      {"ABC", {240, 0x04, 0x20, 0xDF}, "three pending values and the unlatch fill a group"},
      {"AB", {240, 0x04, 0x27, 0xC0}, "two pending values: the unlatch completes 18 bits"},
      {"ABCD", {240, 0x04, 0x20, 0xDF, 'D' + 1}, "nothing pending: the unlatch takes the last place"},
      {"ABCDE", {240, 0x04, 0x20, 0xDF, 'D' + 1, 'E' + 1}, "one pending: the previous group gives up its last"},
      {"A", {240, 0x05, 0xF0}, "a lone value is closed by the unlatch"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    CodewordBuffer out;
    ASSERT_TRUE(EncodeEdifact(reinterpret_cast<const uint8_t*>(r.input), std::strlen(r.input), out));
    EXPECT_EQ(Words(out), r.expected);
  }
}

TEST(Codewords, Base256LengthFieldAndRandomising) {
  // 300 bytes are more than the 249 that a one-codeword length field can state, so the length
  // takes two: 300 / 250 + 249 = 250 and 300 % 250 = 50.
  const std::string bytes(300, '\xE9');
  CodewordBuffer out;
  ASSERT_TRUE(EncodeBase256(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out));
  ASSERT_EQ(out.Size(), 1u + 2u + 300u);
  EXPECT_EQ(out[0], 231);
  // Undo the 255-state mask: position p adds (149 p mod 255) + 1.
  auto plain = [&](std::size_t i) { return uint8_t((out[i] - ((149 * (i + 1)) % 255 + 1)) & 0xFF); };
  EXPECT_EQ(plain(1), 300 / 250 + 249);
  EXPECT_EQ(plain(2), 300 % 250);
  for (std::size_t i = 3; i < out.Size(); ++i) ASSERT_EQ(plain(i), 0xE9);

  CodewordBuffer shortField;
  // 249 is the longest run whose length still fits in one codeword.
  ASSERT_TRUE(EncodeBase256(reinterpret_cast<const uint8_t*>(bytes.data()), 249, shortField));
  EXPECT_EQ(shortField.Size(), 1u + 1u + 249u);

  CodewordBuffer tooLong;
  const std::string huge(kMaxBase256Segment + 1, '\xE9');
  EXPECT_FALSE(EncodeBase256(reinterpret_cast<const uint8_t*>(huge.data()), huge.size(), tooLong));
}

TEST(Padding, FirstPadPlainThenRandomised) {
  const Bytes data = ToBytes("A");
  CodewordBuffer out;
  // The inner call has filled the buffer before FinishData's body runs, so symbol choice and
  // padding see the encoded data. "A" is one codeword and the smallest square holds three, which
  // leaves two pads.
  const SymbolSize* symbol = FinishData(EncodeData(data.data(), data.size(), out), Shape::Square, out);
  ASSERT_NE(symbol, nullptr);
  ASSERT_EQ(out.Size(), 3u);
  EXPECT_EQ(out[0], 'A' + 1);
  EXPECT_EQ(out[1], 129);
  // Position 3: 129 + (149 * 3 mod 253) + 1 = 324, over 254 so less 254.
  EXPECT_EQ(out[2], 324 - 254);
  // Position 4 shows the case without the wrap: 596 % 253 is 90, so the result is 129 + 90 + 1 =
  // 220, not above 254.
  EXPECT_EQ(Randomise253(129, 4), 129 + (149 * 4) % 253 + 1);
}

TEST(SymbolChoice, SmallestThatHolds) {
  // Pairs on either side of a limit pin down the choice: 3 codewords fill the 10 x 10 square and 4
  // need the next size. Beyond 1558 for squares and 49 for rectangles the answer is null, which
  // callers must check.
  EXPECT_EQ(SmallestSymbol(Shape::Square, 3)->rows, 10);
  EXPECT_EQ(SmallestSymbol(Shape::Square, 4)->rows, 12);
  EXPECT_EQ(SmallestSymbol(Shape::Square, 1558)->rows, 144);
  EXPECT_EQ(SmallestSymbol(Shape::Square, 1559), nullptr);
  EXPECT_EQ(SmallestSymbol(Shape::Rectangle, 5)->cols, 18);
  EXPECT_EQ(SmallestSymbol(Shape::Rectangle, 49)->cols, 48);
  EXPECT_EQ(SmallestSymbol(Shape::Rectangle, 50), nullptr);
  EXPECT_EQ(SymbolSizes(Shape::Square).size(), 24u);
  EXPECT_EQ(SymbolSizes(Shape::Rectangle).size(), 6u);
}

// Every block of every size must be a Reed-Solomon codeword: its polynomial vanishes at the
// generator's roots 2^1 .. 2^n.
TEST(ReedSolomon, EveryBlockHasZeroSyndromes) {
  // The fixed seed gives the same data on every run, so a failing size can be reproduced.
  std::mt19937 rng(7);
  for (Shape shape : {Shape::Square, Shape::Rectangle}) {
    for (const SymbolSize& s : SymbolSizes(shape)) {
      SCOPED_TRACE(std::to_string(s.rows) + "x" + std::to_string(s.cols));
      // Sized for data and check codewords together, as AddErrorCorrection writes the check
      // codewords into the same array behind the data.
      std::vector<uint8_t> words(s.TotalCodewords());
      for (int i = 0; i < s.dataCodewords; ++i) words[i] = static_cast<uint8_t>(rng());
      AddErrorCorrection(s, words.data());
      for (int b = 0; b < s.blocks; ++b) {
        std::vector<uint8_t> block;  // stream position k belongs to block k mod blocks
        for (int k = b; k < s.TotalCodewords(); k += s.blocks) block.push_back(words[k]);
        // When the total is not a multiple of the block count, the first blocks are one codeword
        // longer. The 144 x 144 symbol has 2178 codewords in 10 blocks, so blocks 0 to 7 have 218
        // and blocks 8 and 9 have 217.
        EXPECT_EQ(block.size(), s.TotalCodewords() / s.blocks + (b < s.TotalCodewords() % s.blocks ? 1u : 0u));
        for (int root = 1; root <= s.EccPerBlock(); ++root) {
          uint8_t value = 0;  // Horner, highest power first
          // Addition in this field is XOR, so each step multiplies by the root and XORs in the
          // next codeword. A wrong or misplaced check codeword leaves a nonzero remainder at one
          // root at least.
          for (uint8_t c : block) value = GfMultiply(value, GfPower(root)) ^ c;
          ASSERT_EQ(value, 0) << "block " << b << " root " << root;
        }
      }
    }
  }
}

TEST(ReedSolomon, FieldUsesPolynomial301) {
  // 2^8 is the first power that overflows eight bits and is reduced by the polynomial, 256 ^ 301 =
  // 45. The powers repeat after 255, so GfPower must also accept 300, which equals GfPower(45).
  EXPECT_EQ(GfPower(8), 301 - 256);
  EXPECT_EQ(GfPower(255), 1);
  EXPECT_EQ(GfMultiply(GfPower(100), GfPower(200)), GfPower(300));
}

}  // namespace
}  // namespace stikora::cellmark::test
