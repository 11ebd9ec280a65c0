// Validation codes, check values and symbol widths of every linear member.

#include "BarcodeTestSupport.h"

#include <gtest/gtest.h>

namespace stikora {
namespace {

struct CheckCase {
  TBarCodeType type;
  QByteArray data;
  int n, w, h;
  TDataCheck expected;
  const char* why;
};

TEST(LinearCheck, ResultCodes) {
  using enum TDataCheck;
  const CheckCase cases[] = {
      {bcCodeIndustrial25, "0123", 2, 4, 30, Ok, "digits"},
      {bcCodeIndustrial25, "", 2, 4, 30, BadLength, "empty"},
      {bcCodeIndustrial25, QByteArray(256, '1'), 2, 4, 30, BadLength, "256 digits"},
      {bcCodeIndustrial25, QByteArray(255, '1'), 2, 4, 30, Ok, "255 digits"},
      {bcCodeIndustrial25, "12a", 2, 4, 30, BadCharacter, "a letter"},
      {bcCodeInter25, "123", 0, 4, 30, BadWidth, "narrow width zero"},
      {bcCodeInter25, "123", 2, 3, 30, BadWidth, "wide below twice narrow"},
      {bcCodeInter25, "123", 2, 7, 30, BadWidth, "wide above three times narrow"},
      {bcCodeInter25, "123", 2, 6, 30, Ok, "wide three times narrow"},
      {bcCodeInter25, "123", 2, 4, 0, ZeroHeight, "height zero"},
      {bcCodeInter25, "12a", 2, 7, 0, BadWidth, "width checked before height and data"},
      {bcCodeCYM, QByteArray(13, '5'), 2, 4, 30, Ok, "13 digits"},
      {bcCodeCYM, QByteArray(14, '5'), 2, 4, 30, BadLength, "14 digits"},
      {bcCodeEurMatrix, "", 2, 4, 30, Ok, "empty Matrix data passes"},
      {bcCodeEurMatrix, "1", 2, 9, 30, Ok, "no upper bound on the wide width"},
      {bcCodeJanMatrix, "1", 2, 3, 30, BadWidth, "wide below twice narrow"},
      {bcCodeJanMatrix, "1", 2, 3, 0, ZeroHeight, "height before width"},
      {bcCodeJanMatrix, "1x", 2, 4, 30, BadCharacter, "a letter"},
      {bcCodePost25, "1234567890", 2, 4, 30, BadLength, "10 digits"},
      {bcCodePost25, "1234567890A", 2, 4, 30, BadCharacter, "11 characters, one a letter"},
      {bcCode39, "CODE-39 $/+%.", 2, 5, 30, Ok, "the whole character set"},
      {bcCode39, "", 2, 5, 30, BadLength, "empty"},
      {bcCode39, "code", 2, 5, 30, BadCharacter, "lowercase"},
      {bcCode39, "A*B", 2, 5, 30, BadCharacter, "the start/stop character"},
      {bcCodeHBIC, QByteArray(256, 'A'), 2, 5, 30, BadLength, "256 characters"},
      {bcCode39Ex, "any text {}", 2, 5, 30, Ok, "Full ASCII"},
      {bcCode39Ex, "", 2, 5, 30, BadLength, "empty"},
      {bcCode39Ex, QByteArray("caf\xE9"), 2, 5, 30, BadLength, "a byte of 128 or more"},
      {bcCode39Ex, QByteArray(128, 'a'), 2, 5, 30, Ok, "254 characters before the last byte"},
      {bcCode39Ex, QByteArray(129, 'a'), 2, 5, 30, BadLength, "256 characters before the next"},
      {bcCodeCodabar, "A1B", 2, 5, 30, Ok, "shortest"},
      {bcCodeCodabar, "AB", 2, 5, 30, BadLength, "two characters"},
      {bcCodeCodabar, "A12", 2, 5, 30, BadCharacter, "no stop letter"},
      {bcCodeCodabar, "A1C1B", 2, 5, 30, BadCharacter, "a letter inside"},
      {bcCodeCodabar, "A1 1B", 2, 5, 30, BadCharacter, "a space inside"},
      {bcCode93, "abcd XYZ", 2, 0, 30, Ok, "shift letters; w unused"},
      {bcCode93, "e", 2, 0, 30, BadCharacter, "not a Code 93 character"},
      {bcCode93, "A", 0, 0, 30, BadWidth, "module zero"},
      {bcCodeEAN13, "4006381333931", 2, 4, 30, BadLength, "13 digits: the check is computed"},
      {bcCodeEAN13, "40063813339x", 2, 4, 30, BadCharacter, "a letter"},
      {bcCodeEAN8, "1234567", 2, 4, 30, Ok, "7 digits"},
      {bcCodeUPCA, "123456789012", 2, 4, 30, BadLength, "12 digits"},
      {bcCodeUPCE, "12345", 2, 4, 30, BadLength, "5 digits"},
      {bcCodeUPC2, "1", 2, 4, 30, BadLength, "1 digit"},
      {bcCodeUPC5, "12345", 2, 4, 0, ZeroHeight, "height zero"},
      {bcCodePostnet, "123456", 2, 4, 30, BadLength, "6 digits"},
      {bcCodePostnet, "12345678901", 2, 4, 30, Ok, "11 digits"},
      {bcCodePostnet, "1234a", 2, 4, 30, BadCharacter, "a letter"},
      {bcCodePDF417, "", 0, 0, 0, Ok, "two-dimensional: always accepted"},
      {bcCodeQR, "", 0, 0, 0, Ok, "two-dimensional: always accepted"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << ": " << c.why);
    TDataCheck result = Ok;
    EXPECT_EQ(CheckBarcodeData(c.type, c.data, c.n, c.w, c.h, result), c.expected == Ok);
    EXPECT_EQ(result, c.expected);
  }
}

TEST(LinearCheck, CheckValues) {
  struct Case {
    TBarCodeType type;
    QByteArray data;
    QByteArray check;
    const char* derivation;
  } cases[] = {
      {bcCodeEAN13, "400638133393", "1", "weights 1,3,...: 89 → 1"},
      {bcCodeEAN8, "9638507", "4", "weights 3,1,...: 66 → 4"},
      {bcCodeUPCA, "03600029145", "2", "weights 3,1,...: 58 → 2"},
      {bcCodeUPCE, "123456", "5", "01234500006: 45 → 5"},
      {bcCodeInter25, "123", "6", "123: 3 + 2 + 9 = 14 → 6, no leading zero"},
      {bcCodeInter25, "12", "3", "012: 0 + 1 + 6 = 7 → 3"},
      {bcCodeCYM, "12", "3", "as Interleaved"},
      {bcCodeEurMatrix, "123", "9", "'3'·9 + '2'·7 = 809 → 9"},
      {bcCodeJanMatrix, "1", "0", "the first character does not count"},
      {bcCode39, "CODE39", "W", "12+24+13+14+3+9 = 75 mod 43 = 32 → W"},
      {bcCode39, "-", "-", "36 mod 43 = 36 → -"},
      {bcCodeHBIC, "Z%", "Y", "35 + 42 = 77 mod 43 = 34 → Y"},
      {bcCodePostnet, "555551234", "5", "digit sum 35: (10 - 5) mod 10 = 5"},
      {bcCodeIndustrial25, "123", "", "no check character"},
      {bcCodeCodabar, "A1B", "", "no check character"},
      {bcCodeUPC5, "12345", "", "no check character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.derivation);
    EXPECT_EQ(CheckValue(c.type, c.data), c.check);
  }
  // Code 93 "TEST93" (T 29, E 14, S 28, T 29, 9, 3): C = 3·1 + 9·2 + 29·3 + 28·4 + 14·5 + 29·6
  // = 464 mod 47 = 41; K = 41·1 + 3·2 + 9·3 + 29·4 + 28·5 + 14·6 + 29·7 = 617 mod 47 = 6.
  EXPECT_EQ(CheckValue(bcCode93, "TEST93"), QByteArray(1, char(41)).append(char(6)));
}

TEST(LinearCheck, WidthsFollowTheElementCounts) {
  // Each row: the width formula of the symbology for the data, written out.
  const int n = 2, w = 5;
  TLinearOptions withCheck;
  withCheck.check = true;
  TLinearOptions bearer;
  bearer.bearer = 3;
  struct Case {
    TBarCodeType type;
    QByteArray data;
    TLinearOptions options;
    int width;
  } cases[] = {
      {bcCodeIndustrial25, "1234", {}, 4 * (2 * w + 8 * n) + 4 * w + 7 * n},
      {bcCodeInter25, "123", {}, 4 * (3 * n + 2 * w) + 6 * n + w},
      {bcCodeInter25, "123", withCheck, 4 * (3 * n + 2 * w) + 6 * n + w},
      {bcCodeInter25, "1234", withCheck, 6 * (3 * n + 2 * w) + 6 * n + w},
      {bcCodeCYM, "1234", bearer, 4 * (3 * n + 2 * w) + 6 * n + w + 22 * n + 2 * 3},
      {bcCodeEurMatrix, "123", {}, 4 * (2 * w + 4 * n) + 2 * w + 9 * n},
      {bcCodeJanMatrix, "123", {}, 4 * (2 * w + 4 * n) + 4 * w + 3 * n},
      {bcCodePost25, "12345678901", {}, 11 * (2 * w + 4 * n) + 2 * w + 5 * n},
      {bcCode39, "ABC", {}, 5 * (6 * n + 3 * w) + 4 * n},
      {bcCode39, "ABC", withCheck, 6 * (6 * n + 3 * w) + 5 * n},
      {bcCodeHBIC, "ABC", {}, 6 * (6 * n + 3 * w) + 5 * n},
      {bcCode39Ex, "a/", {}, 6 * (6 * n + 3 * w) + 5 * n},  // +A /O
      {bcCodeCodabar, "A-$B", {}, 2 * (3 * w + 4 * n) + 2 * (2 * w + 5 * n) + 3 * n},
      {bcCode93, "ABC", {}, n * (9 * 5 + 1)},
      {bcCode93, "ABC", withCheck, n * (9 * 7 + 1)},
      {bcCodeEAN13, "400638133393", {}, 104 * n},
      {bcCodeEAN8, "9638507", {}, 67 * n},
      {bcCodeUPCA, "03600029145", {}, 113 * n},
      {bcCodeUPCE, "123456", {}, 69 * n},
      {bcCodeUPC2, "12", {}, 20 * n},
      {bcCodeUPC5, "12345", {}, 47 * n},
      {bcCodePostnet, "123456789", {}, n * (10 * 10 + 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " " << c.data.toStdString());
    EXPECT_EQ(SymbolWidth(c.type, c.data, n, w, c.options), c.width);
  }
  EXPECT_EQ(SymbolWidth(bcCodePDF417, "x", n, w), 0);
}

TEST(LinearCheck, FullAsciiConversion) {
  EXPECT_EQ(FullASCII39Data("/"), "/O");
  EXPECT_EQ(FullASCII39Data("a"), "+A");
  EXPECT_EQ(FullASCII39Data(QByteArray(1, '\0')), "%U");
  EXPECT_EQ(FullASCII39Data(QByteArray("\x01\x1b @`\x7f", 6)), "$A%A %V%W%T");
  bool ok = true;
  EXPECT_EQ(FullASCII39Data(QByteArray("ab\xC0" "c"), &ok), "+A+B");
  EXPECT_FALSE(ok);
  FullASCII39Data("", &ok);
  EXPECT_FALSE(ok);
}

TEST(LinearDraw, RasterFormats) {
  // The same bars in both bit orders; other formats are refused untouched.
  QImage msb = test::Draw(bcCode39, "AB", 1, 2, 2);
  QImage lsb = msb.convertToFormat(QImage::Format_MonoLSB);
  lsb.fill(0);
  ASSERT_TRUE(DrawSymbol(bcCode39, "AB", 1, 2, 2, lsb));
  EXPECT_EQ(test::Row(lsb, 1), test::Row(msb, 1));
  QImage rgb(msb.size(), QImage::Format_RGB32);
  rgb.fill(Qt::white);
  EXPECT_FALSE(DrawSymbol(bcCode39, "AB", 1, 2, 2, rgb));
  EXPECT_FALSE(DrawSymbol(bcCodeQR, "AB", 1, 2, 2, msb));
  // A raster too small is clipped, not overrun.
  QImage small = NewBarRaster(5, 1);
  EXPECT_TRUE(DrawSymbol(bcCode39, "AB", 1, 2, 30, small));
  EXPECT_EQ(test::Row(small, 0), "01001");  // "*" begins n W n
}

}  // namespace
}  // namespace stikora
