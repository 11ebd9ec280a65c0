// Every symbology that ZXing reads is rendered through the object for printing, at both printer
// resolutions and at 0 and 90 degrees, and decoded: the decoded text must be the data.

#include <gtest/gtest.h>

#include "BarcodeTestSupport.h"

namespace stikora {
namespace {

using ZXing::BarcodeFormat;

struct DecodeCase {
  TBarCodeType type;
  QString text;
  BarcodeFormat format;
  std::string expected;
  bool parity = false;
  int startSign = 0;
  int endSign = -1;
};

ZXing::DecodeHints HintsFor(const DecodeCase& c) {
  ZXing::DecodeHints hints;
  hints.setReturnCodabarStartEnd(true);
  hints.setTryCode39ExtendedMode(c.type == bcCode39Ex);
  return hints;
}

const DecodeCase kLinearCases[] = {
    {bcCode39, "CODE 39", BarcodeFormat::Code39, "CODE 39"},
    {bcCode39, "ABC", BarcodeFormat::Code39, "ABCX", true},  // 10 + 11 + 12 = 33 -> "X"
    {bcCodeHBIC, "ABC", BarcodeFormat::Code39, "ABCX"},      // the check is always drawn
    {bcCode39Ex, "a/b+c", BarcodeFormat::Code39, "a/b+c"},
    {bcCodeCodabar, "40156", BarcodeFormat::Codabar, "A40156B", false, 0, 1},
    {bcCodeCodabar, "12-34", BarcodeFormat::Codabar, "D12-34C", false, 3, 2},
    {bcCode128, "Stikora-128 abc", BarcodeFormat::Code128, "Stikora-128 abc"},  // automatic sets
    {bcCode128, "AB12345CD", BarcodeFormat::Code128, "AB12345CD"},
    {bcCode128, "123456", BarcodeFormat::Code128, "123456", false, 3},  // manual set C
    {bcCode128, "ab&&c", BarcodeFormat::Code128, "ab&c", false, 2},     // manual set B
    {bcCode93, "CODE 93", BarcodeFormat::Code93, "CODE 93", true},
    {bcCodeEAN13, "400638133393", BarcodeFormat::EAN13, "4006381333931"},
    {bcCodeEAN8, "9638507", BarcodeFormat::EAN8, "96385074"},
    {bcCodeUPCA, "03600029145", BarcodeFormat::UPCA, "036000291452"},
    {bcCodeUPCE, "123456", BarcodeFormat::UPCE, "01234565"},
    {bcCodeInter25, "123456", BarcodeFormat::ITF, "123456"},
    {bcCodeInter25, "12345", BarcodeFormat::ITF, "123457", true},              // 3+2+9+4+15 = 33 -> 7
    {bcCodeCYM, "1234567890123", BarcodeFormat::ITF, "12345678901231", true},  // 14 digits: no leading zero
    {bcCodeUccEan, "0101234567890128151", BarcodeFormat::Code128, "01012345678901281518"},  // 112 -> 8
    {bcCodeUCCEAN128, "0112345678901231", BarcodeFormat::Code128, "0112345678901231"},
    {bcCodeUCCEAN128DZJG, "0112345678901231", BarcodeFormat::Code128, "0112345678901231"},
};

TEST(BarCodeDecode, LinearSymbologiesAtBothResolutionsAndQuarterTurns) {
  for (const DecodeCase& c : kLinearCases) {
    for (int dpi : {203, 300}) {
      for (int angle : {0, 90}) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " \"" << c.text.toStdString() << "\" dpi " << dpi
                                        << " angle " << angle);
        TOABarCode barcode(nullptr);
        barcode.SetIsRefresh(0);
        barcode.SetBarCodeType(c.type);
        barcode.SetText(c.text);
        barcode.SetParity(c.parity);
        barcode.SetStartSign(c.startSign);
        barcode.SetEndSign(c.endSign);
        barcode.SetPrnDPI(dpi);
        barcode.SetBarHeight(dpi == 203 ? 80 : 120);
        barcode.SetAngle(angle);
        barcode.SetSysPrn(1);
        barcode.SetIsRefresh(1);
        barcode.RebuildPicture();
        ASSERT_EQ(barcode.DataCheck(), 1);
        ASSERT_FALSE(barcode.MonoBitmap().isNull());
        EXPECT_EQ(barcode.MonoBitmap().format(), QImage::Format_Mono);
        EXPECT_EQ(test::Decode(barcode.MonoBitmap(), c.format, HintsFor(c)), c.expected);
      }
    }
  }
}

TEST(BarCodeDecode, ScreenPictureAtZoomsDecodes) {
  // The screen picture at 96 PPI is a scaled copy; at zoom 2 and 3 the bars are drawn wider and
  // stay readable.
  for (double zoom : {2.0, 3.0}) {
    SCOPED_TRACE(zoom);
    TOABarCode barcode(nullptr);
    barcode.SetText(QStringLiteral("ZOOM-128"));
    barcode.SetBarNarrow(3);
    barcode.SetZoom(zoom);
    EXPECT_EQ(test::Decode(barcode.DstBitmap(), BarcodeFormat::Code128), "ZOOM-128");
  }
}

}  // namespace
}  // namespace stikora
