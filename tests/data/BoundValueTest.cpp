/*
 * Pins down how a variable's value becomes the content of a bound text or barcode. A blank value
 * first gives way to the placeholder; barcode data is then adapted to the characters and the
 * length its symbology accepts.
 */
#include <gtest/gtest.h>

#include "barcode/BoundBarcodeData.h"
#include "objects/BoundValue.h"

namespace stikora {
namespace {

TEST(BoundValue, TextShowsThePlaceholderForBlankValues) {
  EXPECT_EQ(BoundTextContent("abc", kPlaceholderNull), "abc");
  EXPECT_EQ(BoundTextContent("   ", kPlaceholderNull), "<NULL>");
  EXPECT_EQ(BoundTextContent("", kPlaceholderZeros), "0000");
}

// Characters that a symbology can't take turn into "0", and fixed lengths are reached by adding
// zeros on the right or cutting there: for EAN13 "12a4" becomes "1204" and then "120400000000".
// Postnet keeps 5, 9 or 11 digits, so 7 digits are cut to 5 and 2 are filled up to 5.
TEST(BoundValue, BarcodeDataRulesPerSymbology) {
  struct Case {
    TBarCodeType type;
    const char* value;
    const char* placeholder;
    const char* expected;
  } cases[] = {
      {bcCodeEAN13, "12345", "<NULL>", "123450000000"},
      {bcCodeEAN13, "12345678901234", "<NULL>", "123456789012"},
      {bcCodeEAN13, "12a4", "<NULL>", "120400000000"},
      {bcCodeEAN13, " ", "<NULL>", "000000000000"},  // "<NULL>" has no digits
      {bcCodeEAN8, "9", "0000", "9000000"},
      {bcCodeUPCA, "1", "0000", "10000000000"},
      {bcCodeUPCE, "1234567", "0000", "123456"},
      {bcCodeUccEan, "1", "0000", "1000000000000000000"},
      {bcCodeUPC2, "123", "0000", "12"},
      {bcCodeUPC5, "", "0000", "00000"},
      {bcCodePost25, "1", "0000", "10000000000"},
      {bcCodePostnet, "123456789", "0000", "123456789"},
      {bcCodePostnet, "12345678901", "0000", "12345678901"},
      {bcCodePostnet, "1234567", "0000", "12345"},
      {bcCodePostnet, "12", "0000", "12000"},
      {bcCode39, "ab-C $", "0000", "00-C $"},
      {bcCodeHBIC, "A*B", "0000", "A0B"},
      {bcCode93, "A*B", "0000", "A*B"},
      {bcCodeCodabar, "A1E2", "0000", "A102"},
      {bcCode128, "any text!", "0000", "any text!"},
      {bcCode39Ex, "lower", "0000", "lower"},
      {bcCode128, "价格12", "0000", "0012"},  // characters above 127 become "0"
      {bcCodeInter25, "12-34", "0000", "12034"},
      {bcCodeInter25, "", "<NULL>", "000000"},
      {bcCodePDF417, "价格", "0000", "价格"},
      {bcCodeQR, "  ", "0000", "0000"},
      {bcCodeQR, "", "<NULL>", "<NULL>"},
      {bcCodeUCCEAN128, "(01)123", "0000", "(01)123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " as " + std::to_string(c.type));
    // Decoding as UTF-8 matters for the Chinese rows: two characters must give two zeros, not one
    // for each byte.
    EXPECT_EQ(BoundBarcodeData(c.type, QString::fromUtf8(c.value), QString::fromUtf8(c.placeholder)),
              QString::fromUtf8(c.expected));
  }
}

}  // namespace
}  // namespace stikora
