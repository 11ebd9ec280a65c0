// Every symbology ZXing reads is drawn and decoded; the decoded text must be the expected
// content.

#include "BarcodeTestSupport.h"

#include <gtest/gtest.h>

namespace stikora {
namespace {

using test::Decode;
using test::Draw;
using ZXing::BarcodeFormat;

struct DecodeCase {
  TBarCodeType type;
  QByteArray data;
  bool check;         // the object's Parity
  std::string text;   // what the symbol must decode to
};

void ExpectDecodes(const DecodeCase& c, BarcodeFormat format, ZXing::DecodeHints hints = {},
                   int n = 2, int w = 5) {
  SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " data \"" << c.data.toStdString()
                                  << "\" check " << c.check);
  TDataCheck result{};
  ASSERT_TRUE(CheckBarcodeData(c.type, c.data, 2, 4, 30, result)) << char(result);
  TLinearOptions options;
  options.check = c.check;
  EXPECT_EQ(Decode(Draw(c.type, c.data, n, w, 50, options), format, hints), c.text);
}

TEST(LinearDecode, Code39) {
  const DecodeCase cases[] = {
      {bcCode39, "CODE 39", false, "CODE 39"},
      {bcCode39, "-. $/+%0123456789", false, "-. $/+%0123456789"},
      // The check character is the last one read: "A" 10 + "B" 11 + "C" 12 = 33 → "X".
      {bcCode39, "ABC", true, "ABCX"},
      {bcCodeHBIC, "ABC", false, "ABCX"},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c, BarcodeFormat::Code39);
}

TEST(LinearDecode, Code39CheckOverLongText) {
  ZXing::DecodeHints validate;
  validate.setValidateCode39CheckSum(true);  // ZXing recomputes the sum and strips it
  QByteArray text;
  for (int i = 0; i < 60; ++i) text += "ZY-%0"[i % 5];
  ExpectDecodes({bcCode39, text, true, text.toStdString()}, BarcodeFormat::Code39, validate, 1, 3);
  ExpectDecodes({bcCodeHBIC, "HBIC 2024", false, "HBIC 2024"}, BarcodeFormat::Code39, validate);
}

TEST(LinearDecode, Code39FullAscii) {
  ZXing::DecodeHints extended;
  extended.setTryCode39ExtendedMode(true);
  const DecodeCase cases[] = {
      {bcCode39Ex, "a/b", false, "a/b"},
      {bcCode39Ex, "Hello, World! {~}", false, "Hello, World! {~}"},
      {bcCode39Ex, QByteArray("x\0y", 3), false, std::string("x\0y", 3)},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c, BarcodeFormat::Code39, extended);
  // With the check, ZXing validates the sum over the converted characters.
  extended.setValidateCode39CheckSum(true);
  ExpectDecodes({bcCode39Ex, "lower case @ [\\]^_`", true, "lower case @ [\\]^_`"},
                BarcodeFormat::Code39, extended);
}

TEST(LinearDecode, Code93WithChecks) {
  // ZXing reads Code 93 only with both check characters, and resolves the shifts.
  const DecodeCase cases[] = {
      {bcCode93, "CODE 93", true, "CODE 93"},
      {bcCode93, "TEST93-. $/+%", true, "TEST93-. $/+%"},
      {bcCode93, "dAdBcA", true, "ab!"},
      {bcCode93, QByteArray(60, 'Z') + "0123456789", true, std::string(60, 'Z') + "0123456789"},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c, BarcodeFormat::Code93, {}, 2, 2);
  // Without the checks the symbol carries none, and ZXing refuses it.
  ExpectDecodes({bcCode93, "CODE 93", false, ""}, BarcodeFormat::Code93, {}, 2, 2);
}

TEST(LinearDecode, Codabar) {
  ZXing::DecodeHints withEnds;
  withEnds.setReturnCodabarStartEnd(true);
  const DecodeCase cases[] = {
      {bcCodeCodabar, "A1234B", false, "A1234B"},
      {bcCodeCodabar, "A-$B", false, "A-$B"},
      {bcCodeCodabar, "C0123456789-$:/.+D", false, "C0123456789-$:/.+D"},
      {bcCodeCodabar, "D40156A", false, "D40156A"},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c, BarcodeFormat::Codabar, withEnds);
}

TEST(LinearDecode, Interleaved2of5) {
  const DecodeCase cases[] = {
      {bcCodeInter25, "123456", false, "123456"},
      {bcCodeInter25, "12345", false, "012345"},     // odd count: a leading zero
      {bcCodeInter25, "12345", true, "123457"},      // 3+2+9+4+15 = 33 → 7; even with the check
      {bcCodeInter25, "123456", true, "01234565"},   // 0·3+1+6+3+12+5+18 = 45 → 5
      {bcCodeInter25, "00123456789012", false, "00123456789012"},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c, BarcodeFormat::ITF);
}

TEST(LinearDecode, EanUpc) {
  const DecodeCase cases[] = {
      {bcCodeEAN13, "400638133393", false, "4006381333931"},
      {bcCodeEAN13, "000000000000", false, "0000000000000"},
      {bcCodeEAN13, "978020137962", false, "9780201379624"},
      {bcCodeEAN8, "9638507", false, "96385074"},
      {bcCodeUPCA, "03600029145", false, "036000291452"},
      {bcCodeUPCE, "123456", false, "01234565"},  // expands to 01234500006, check 5
      {bcCodeUPCE, "042100", false, "00421001"},  // 00400000210: 3·6 + 1 = 19 → 1
      {bcCodeUPCE, "654323", false, "06543236"},  // 06540000032: 3·7 + 13 = 34 → 6
      {bcCodeUPCE, "000014", false, "00000147"},  // 00000100004
      {bcCodeUPCE, "123459", false, "01234596"},  // 01234500009
  };
  for (const DecodeCase& c : cases) {
    const BarcodeFormat format = c.type == bcCodeEAN13 ? BarcodeFormat::EAN13
                                 : c.type == bcCodeEAN8 ? BarcodeFormat::EAN8
                                 : c.type == bcCodeUPCA ? BarcodeFormat::UPCA
                                                        : BarcodeFormat::UPCE;
    ExpectDecodes(c, format, {}, 2, 2);
    EXPECT_EQ(CheckValue(c.type, c.data), QByteArray(1, c.text.back()));
  }
}

// An add-on is read by ZXing only beside its main symbol: both are drawn in one raster with a
// gap of 9 modules.
TEST(LinearDecode, AddOnsBesideEan13) {
  struct Case {
    TBarCodeType type;
    QByteArray data;
  } cases[] = {{bcCodeUPC2, "12"}, {bcCodeUPC2, "99"}, {bcCodeUPC5, "52495"}, {bcCodeUPC5, "00000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.toStdString());
    const int n = 2, h = 60;
    const QImage main = Draw(bcCodeEAN13, "978020137962", n, n, h);
    const QImage addOn = Draw(c.type, c.data, n, n, h);
    EXPECT_EQ(SymbolWidth(c.type, c.data, n, n), c.type == bcCodeUPC2 ? 20 * n : 47 * n);
    const int gap = 9 * n;
    QImage both = NewBarRaster(main.width() + gap + addOn.width(), h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < main.width(); ++x) both.setPixel(x, y, main.pixelIndex(x, y));
      for (int x = 0; x < addOn.width(); ++x)
        both.setPixel(main.width() + gap + x, y, addOn.pixelIndex(x, y));
    }
    ZXing::DecodeHints hints;
    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Require);
    EXPECT_EQ(Decode(both, BarcodeFormat::EAN13, hints), "9780201379624 " + c.data.toStdString());
  }
}

}  // namespace
}  // namespace stikora
