// The human-readable string of the barcode object and the data normalisation per symbology.

#include <gtest/gtest.h>

#include "barcode/BarCodeText.h"

namespace stikora {
namespace {

TEST(BarCodeHumanText, StringRules) {
  struct Case {
    THumanTextInput in;
    QString expected;
    const char* why;
  } cases[] = {
      {{bcCode39, "Z1", 0, true}, "Z1-", "check value 35 + 1 = 36 shows as \"-\""},
      {{bcCode39, "ABC", 0, true}, "ABCX", "10 + 11 + 12 = 33 -> X"},
      {{bcCodeHBIC, "ABC", 0, true}, "ABCX", "as Code 39"},
      {{bcCodeEAN13, "400638133393", 0, true}, "4006381333931", "EAN-13 check digit"},
      {{bcCodeInter25, "12345", 0, true}, "123457", "3+2+9+4+15 = 33 -> 7"},
      {{bcCodeUccEan, "0101234567890128151", 0, true}, "01012345678901281518", "weights 3,1,...: 112 -> 8"},
      {{bcCodeUPC2, "1234", 0, true}, "12", "first two characters"},
      {{bcCodeUPC5, "1234567", 0, true}, "12345", "first five characters"},
      {{bcCode128, "ab&&c", 2, true},
       "ab&c" + QString(QChar(32 + (104 + 65 + 2 * 66 + 3 * 6 + 4 * 67) % 103)),
       "manual set B: escape-free text and the check value as a set B character"},
      {{bcCode128, "AB&12", 0, true}, "AB&12", "automatic: text unchanged"},
      {{bcCodeCodabar, "123456", 0, true, 2, "-"}, "123456", "no check form: text unchanged, no grouping"},
      {{bcCode128, "ab&&c&G", 2, false}, "ab&c", "manual: escapes removed"},
      {{bcCode128, "ab&&c", 0, false}, "ab&&c", "automatic: as it stands"},
      {{bcCodeUCCEAN128DZJG, "0112345678901231", 0, false, 3, "-"},
       "12345 67890 1231",
       "from the third character, a space after every fifth, never grouped"},
      {{bcCodeUCCEAN128DZJG, "AB1234567890", 0, false}, "12345 67890", "no space at the end"},
      {{bcCode39, "ABCDEFG", 0, false, 3, " "}, "ABC DEF G", "groups of three"},
      {{bcCode39, "ABC", 0, false, 3, " "}, "ABC", "group size not below the length: no grouping"},
      {{bcCode39, "ABC", 0, true, 2, "/"}, "AB/CX", "grouping with the check character"},
  };
  for (const Case& c : cases) EXPECT_EQ(HumanReadableString(c.in), c.expected) << c.why;
}

TEST(BarCodeHumanText, NormalizeBarcodeData) {
  struct Case {
    TBarCodeType type;
    QString value;
    QString expected;
  } cases[] = {
      {bcCodeEAN13, "12345678901234", "123456789012"},
      {bcCodeEAN13, "12a", "120000000000"},
      {bcCodeEAN8, "1", "1000000"},
      {bcCodeUPCA, "1234567890123", "12345678901"},
      {bcCodeUPCE, "1234567", "123456"},
      {bcCodeUccEan, "12345678901234567890", "1234567890123456789"},
      {bcCodeUccEan, "123", "1230000000000000000"},
      {bcCodeUPC2, "7", "70"},
      {bcCodeUPC5, "123456", "12345"},
      {bcCodePostnet, "1234", "12340"},
      {bcCodePostnet, "12345", "12345"},
      {bcCodePostnet, "123456", "12345"},
      {bcCodePostnet, "123456789", "123456789"},
      {bcCodePostnet, "1234567890", "12345"},
      {bcCodePostnet, "12345678901", "12345678901"},
      {bcCodePostnet, "123456789012", "12345"},
      {bcCodeCYM, "12345678901234", "1234567890123"},
      {bcCodeCYM, "12", "12"},
      {bcCodePost25, "12", "12000000000"},
      {bcCodeUCCEAN128DZJG, "01ab", "01ab0000000000000000"},
      {bcCodeInter25, "12-34", "12034"},
      {bcCode39, "ab*C 1$", "000C 1$"},
      {bcCode93, "A*b", "A00"},
      {bcCodeCodabar, "1E2D+", "102D+"},
      {bcCode39Ex, "a*b", "a*b"},
      {bcCode128, "x&y", "x&y"},
      {bcCode128, QStringLiteral("é1"), "001"},   // two bytes (A8 A6) in GBK
      {bcCode128, QStringLiteral("文1"), "001"},  // two bytes in the legacy code page
      {bcCode39, "   ", " "},                     // blank: one space
      {bcCodeEAN8, "  ", "0000000"},              // the space is no digit
      {bcCode128, "", " "},
      {bcCodeQR, "  ", "<NULL>"},
      {bcCodePDF417, QStringLiteral("文本"), QStringLiteral("文本")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NormalizeBarcodeData(c.type, c.value), c.expected) << int(c.type) << " " << c.value.toStdString();
}

}  // namespace
}  // namespace stikora
