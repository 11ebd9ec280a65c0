// Code 128: escape syntax, automatic code sets, the UCC/EAN members; symbols decoded by ZXing.

#include "BarcodeTestSupport.h"

#include <gtest/gtest.h>

namespace stikora {
namespace {

using test::Decode;
using test::Draw;
using ZXing::BarcodeFormat;

struct AutoCase {
  QByteArray data;
  bool fnc1;
  QByteArray syntax;
  const char* why;
};

TEST(Code128AutoSyntax, ConvertsStepByStep) {
  const AutoCase cases[] = {
      {"12", false, "C12", "two digits alone: set C"},
      {"1234", false, "C1234", "even digit run"},
      {"123", false, "B123", "fewer than four digits stay in set B"},
      {"12345", false, "C1234&E5", "odd run: last digit held back into set B"},
      {"AB12345CD", false, "BAB1&D2345&ECD", "odd later run: first digit stays in B"},
      {"abc1234", false, "Babc&D1234", "run of digits at the end"},
      {"1234abc", false, "C1234&Eabc", "digits first, then set B"},
      {QByteArray("12345\x01", 6), false, "C1234&F5a", "held-back digit written in set A"},
      {QByteArray("\x01\x02", 2), false, "Aab", "control characters in their set-A form"},
      {QByteArray("\x01" "a", 2), false, "Aa&Ca", "lone lowercase after set A: deferred, SHIFT"},
      {QByteArray("ab\x01" "cd", 5), false, "Bab&Cacd", "lone control between lowercase: SHIFT"},
      {QByteArray("a\x01", 2), false, "Ba&Ca", "deferred control at the end"},
      {QByteArray("\x01" "abc", 4), false, "Aa&Eabc", "lowercase run longer than one: CODE B"},
      {"A&B", false, "BA&&B", "an ampersand is doubled"},
      {"12", true, "C&G12", "FNC1 right after the start letter"},
      {"AB12345CD", true, "B&GAB1&D2345&ECD", "FNC1 with a later digit run"},
  };
  for (const AutoCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Code128AutoSyntax(c.data, c.fnc1), c.syntax);
  }
}

TEST(Code128AutoSyntax, SkipsBytesNoSetCanTake) {
  EXPECT_EQ(Code128AutoSyntax(QByteArray("AB\xC8" "CD"), false), "BABCD");
}

// The longest prefix of mixed text, digits, control characters and ampersands whose escape
// syntax keeps within the Code 128 limits; one more byte breaks them.
QByteArray LongestMixed() {
  QByteArray mixed;
  for (int i = 0; i < 40; ++i) mixed += QByteArray("ab12345") + char(1 + i % 26) + "Z&";
  TDataCheck check{};
  int length = 1;
  while (CheckCode128AutoData(mixed.left(length + 1), 2, 60, false, check)) ++length;
  EXPECT_EQ(check, TDataCheck::BadLength);
  EXPECT_GE(Code128AutoSyntax(mixed.left(length), false).size(), 245);
  return mixed.left(length);
}

// Plain data through the automatic path must decode to itself.
TEST(Code128Draw, AutomaticDataDecodesToItself) {
  const QByteArray cases[] = {
      "12", "123", "12345", "AB12345CD", "01234567890", "Hello, World!",
      QByteArray("\x01" "a", 2), QByteArray("ab\x01" "cd", 5), QByteArray("\x1f\x7f", 2),
      "&", "A&B&&C", "abc1234def56789", LongestMixed(),
  };
  for (const QByteArray& data : cases) {
    SCOPED_TRACE(data.toStdString());
    TDataCheck check{};
    ASSERT_TRUE(CheckCode128AutoData(data, 2, 60, false, check)) << char(check);
    const QByteArray syntax = Code128AutoSyntax(data, false);
    EXPECT_EQ(Decode(Draw(bcCode128, syntax, 2, 4, 60), BarcodeFormat::Code128), data.toStdString());
  }
}

TEST(Code128Draw, AutomaticCheckRejects) {
  struct Case {
    QByteArray data;
    int n, h;
    TDataCheck expected;
  } cases[] = {
      {"ABC", 0, 60, TDataCheck::BadWidth},
      {"ABC", 2, 0, TDataCheck::ZeroHeight},
      {"", 2, 60, TDataCheck::BadLength},
      {QByteArray(256, 'x'), 2, 60, TDataCheck::BadLength},
      {QByteArray(253, 'x'), 2, 60, TDataCheck::Ok},      // 253 values: the limit
      {QByteArray(254, 'x'), 2, 60, TDataCheck::BadLength},  // one past it
      {QByteArray(128, '&'), 2, 60, TDataCheck::BadLength},  // 128 values, but 257 characters
      {QByteArray("ab\xE9"), 2, 60, TDataCheck::BadCharacter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.left(10).toStdString());
    TDataCheck check{};
    EXPECT_EQ(CheckCode128AutoData(c.data, c.n, c.h, false, check), c.expected == TDataCheck::Ok);
    EXPECT_EQ(check, c.expected);
  }
}

TEST(Code128Draw, ManualSetsDecode) {
  struct Case {
    QByteArray data;
    std::string text;
  } cases[] = {
      {"A0123ABC", "0123ABC"},
      {"Aabc", "\x01\x02\x03"},  // set A: lowercase letters are control characters
      {"Babc&Cab", "abc\x01" "b"},   // SHIFT reads one character in set A
      {"C123456&E7x", "1234567x"},
      {"B12&D3456&Fa", "123456\x01"},
      {"Bx&&y&Zz", "x&y&Zz"},        // "&&" and an unknown escape are literal ampersands
      {"hello", "hello"},            // no set letter: set B, the letter stays data
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.toStdString());
    TDataCheck check{};
    ASSERT_TRUE(CheckBarcodeData(bcCode128, c.data, 2, 4, 30, check)) << char(check);
    EXPECT_EQ(Decode(Draw(bcCode128, c.data, 2, 4, 60), BarcodeFormat::Code128), c.text);
  }
}

TEST(Code128Check, EscapeSyntaxRules) {
  struct Case {
    QByteArray data;
    TDataCheck expected;
    const char* why;
  } cases[] = {
      {"C12", TDataCheck::Ok, "pairs of digits"},
      {"C123", TDataCheck::BadCharacter, "a lone final digit in set C"},
      {"C12A4", TDataCheck::BadLength, "a letter in set C"},
      {"C12&A", TDataCheck::BadLength, "FNC3 is not allowed in set C"},
      {"C12&E", TDataCheck::Ok, "CODE B in set C"},
      {"C12&Gab", TDataCheck::BadLength, "FNC1 keeps set C"},
      {QByteArray("Bab\x09"), TDataCheck::BadCharacter, "a control byte"},
      {QByteArray("Bab\xB0"), TDataCheck::BadCharacter, "a byte above 127"},
      {QByteArray("B&C\x09"), TDataCheck::BadCharacter, "a control byte after SHIFT"},
      {"B&C", TDataCheck::BadCharacter, "SHIFT with nothing after it"},
      {"B" + QByteArray(253, 'x'), TDataCheck::Ok, "253 values"},
      {"B" + QByteArray(254, 'x'), TDataCheck::BadLength, "254 values"},
      {"C" + QByteArray(254, '1'), TDataCheck::Ok, "255 characters"},
      {"C" + QByteArray(256, '1'), TDataCheck::BadLength, "position beyond 255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TDataCheck check{};
    EXPECT_EQ(CheckBarcodeData(bcCode128, c.data, 2, 4, 30, check), c.expected == TDataCheck::Ok);
    EXPECT_EQ(check, c.expected);
  }
  TDataCheck check{};
  EXPECT_FALSE(CheckBarcodeData(bcCode128, "B1", 0, 4, 30, check));
  EXPECT_EQ(DataCheckCode(check), "4");
  EXPECT_FALSE(CheckBarcodeData(bcCode128, "B1", 2, 4, 0, check));
  EXPECT_EQ(DataCheckCode(check), "3");
  // The UCC/EAN automatic members pass here; their check is CheckCode128AutoData.
  EXPECT_TRUE(CheckBarcodeData(bcCodeUCCEAN128, QByteArray("\xFF"), 0, 0, 0, check));
}

TEST(Code128Check, HumanTextAndCheckValue) {
  EXPECT_EQ(Code128HumanText("ab&&c&Cx&D12&E"), "ab&cx12");
  // Start B 104 + P 48·1 + J 42·2 + J 42·3 + 1 17·4 + 2 18·5 + 3 19·6 + C 35·7 = 879 = 55 mod 103.
  EXPECT_EQ(CheckValue(bcCode128, "BPJJ123C"), QByteArray(1, char(55)));
  EXPECT_EQ(CheckValue(bcCode128, "C123"), QByteArray());  // invalid data has no check
}

TEST(Code128Draw, WidthCountsValues) {
  // n·(11·(k + 2) + 13), k = values between start and check.
  EXPECT_EQ(SymbolWidth(bcCode128, "C1234&E5", 2, 4), 2 * (11 * (4 + 2) + 13));
  EXPECT_EQ(SymbolWidth(bcCode128, "BAB1&D2345&ECD", 3, 4), 3 * (11 * (9 + 2) + 13));
  EXPECT_EQ(SymbolWidth(bcCodeUccEan, "0123456789012345678", 1, 2), 11 * (11 + 2) + 13);
  // The drawing fills exactly that width, starting at column 1 and ending with the stop's bar.
  const QImage raster = Draw(bcCode128, "C1234&E5", 2, 4, 10);
  const std::string row = test::Row(raster, 9);
  EXPECT_EQ(row.substr(0, 3), "011");
  EXPECT_EQ(row.substr(row.size() - 3), "110");
  EXPECT_EQ(row, test::Row(raster, 0));
}

TEST(Code128Draw, DrawingStopsAtTheFirstFault) {
  // Start B, "a", then an invalid byte: only the start and "a" are drawn.
  const QImage raster = Draw(bcCode128, QByteArray("Ba\x01" "bc"), 1, 2, 4);
  EXPECT_EQ(raster.width(), 2 * 11 + 2);
  EXPECT_EQ(test::Row(raster, 0), "0" "11010010000" "10010110000" "0");
}

TEST(UccEan, NineteenDigitsWithCheckDigit) {
  const QByteArray data = "0123456789012345678";
  TDataCheck check{};
  ASSERT_TRUE(CheckBarcodeData(bcCodeUccEan, data, 2, 4, 30, check));
  // Weights 3, 1, 3, ... : 3·40 + 41 = 161, check digit 9; ten set-C pairs, the last "89".
  EXPECT_EQ(CheckValue(bcCodeUccEan, data), "9");
  EXPECT_EQ(Decode(Draw(bcCodeUccEan, data, 2, 4, 60), BarcodeFormat::Code128),
            "01234567890123456789");
  EXPECT_FALSE(CheckBarcodeData(bcCodeUccEan, "012345678901234567", 2, 4, 30, check));
  EXPECT_EQ(check, TDataCheck::BadLength);
  EXPECT_FALSE(CheckBarcodeData(bcCodeUccEan, "C123", 2, 4, 30, check));
  EXPECT_EQ(check, TDataCheck::BadLength);
  EXPECT_FALSE(CheckBarcodeData(bcCodeUccEan, "01234567890123456x8", 2, 4, 30, check));
  EXPECT_EQ(check, TDataCheck::BadCharacter);
}

TEST(UccEan128, AutomaticWithFnc1) {
  const QByteArray data = "0104012345678901";
  TDataCheck check{};
  ASSERT_TRUE(CheckCode128AutoData(data, 2, 60, true, check));
  const QByteArray syntax = Code128AutoSyntax(data, true);
  EXPECT_EQ(syntax, "C&G0104012345678901");
  EXPECT_EQ(Decode(Draw(bcCodeUCCEAN128, syntax, 2, 4, 60), BarcodeFormat::Code128),
            data.toStdString());
  EXPECT_EQ(SymbolWidth(bcCodeUCCEAN128DZJG, syntax, 2, 4), SymbolWidth(bcCodeUCCEAN128, syntax, 2, 4));
}

}  // namespace
}  // namespace stikora
