// The barcode object's picture: the human-readable line's placement and size, the EAN/UPC
// digit layout, a rejected rebuild, and rotation.

#include <gtest/gtest.h>

#include "BarcodeTestSupport.h"
#include "objects/Units.h"

namespace stikora {
namespace {

int Round(double v) { return int(std::lrint(v)); }

// Leftmost and rightmost columns holding a dark pixel (-1 when none).
std::pair<int, int> DarkColumns(const QImage& image) {
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x)
    if (test::DarkPixels(image, QRect(x, 0, 1, image.height())) > 0) {
      if (first < 0) first = x;
      last = x;
    }
  return {first, last};
}

TEST(BarCodePicture, EanDigitsBelowOrInsideTheGuardZone) {
  TOABarCode b(nullptr);
  b.SetBarCodeType(bcCodeEAN13);
  b.SetText("400638133393");
  ASSERT_EQ(b.DataCheck(), 1);
  const int barRows = Round(test::kNewBarHeight * 96 / 203.0);           // BarHeight on the screen
  const int guardRows = Round((test::kNewBarHeight + 13) * 96 / 203.0);  // with the 1.65 mm guard extension
  EXPECT_GT(b.ShowTextHeight(), 0);
  EXPECT_EQ(b.OrgBitmap().height(), barRows + b.ShowTextHeight());
  // Digits plus gap below 1.8 mm: the picture keeps the bar raster's height.
  b.SetLabelDistance(-3);
  EXPECT_EQ(b.ShowTextHeight(), 0);
  EXPECT_EQ(b.OrgBitmap().height(), guardRows);
}

TEST(BarCodePicture, EanLineIsAlwaysBelow) {
  TOABarCode b(nullptr);
  b.SetBarCodeType(bcCodeEAN13);
  b.SetText("400638133393");
  b.SetLabelPos(lpAbove);
  EXPECT_EQ(b.LabelPos(), lpBelow);
  // The guard bars start in the top row.
  EXPECT_GT(test::DarkPixels(b.OrgBitmap(), QRect(0, 0, b.OrgBitmap().width(), 1)), 0);
  // A Code 39 line may stand above: then the top row is the line's blank top.
  b.SetBarCodeType(bcCode39);
  b.SetText("ABC");
  b.SetLabelPos(lpAbove);
  EXPECT_EQ(b.LabelPos(), lpAbove);
  EXPECT_EQ(test::DarkPixels(b.OrgBitmap(), QRect(0, 0, b.OrgBitmap().width(), 1)), 0);
  EXPECT_GT(test::DarkPixels(b.OrgBitmap(), QRect(0, b.OrgBitmap().height() - 1, b.OrgBitmap().width(), 1)), 0);
}

TEST(BarCodePicture, AutoAlignmentSpreadsTheLineOverTheSymbol) {
  TOABarCode b(nullptr);
  b.SetBarCodeType(bcCode39);
  b.SetBarNarrow(3);
  b.SetBarWide(6);
  b.SetText("AB");
  b.SetLabelAlign(laAuto);
  const int symbolPixels = Round(b.BarWidth() * 96 / 203.0);
  QImage line = b.GetTextRaster();
  EXPECT_EQ(line.width(), symbolPixels);
  const auto [first, last] = DarkColumns(line);
  EXPECT_LE(first, 1);
  EXPECT_GE(last, symbolPixels - 12);  // "B" ends at the symbol's right edge
  // A single character is not spread: it stays at the left.
  b.SetText("A");
  line = b.GetTextRaster();
  EXPECT_EQ(line.width(), Round(b.BarWidth() * 96 / 203.0));
  EXPECT_LT(DarkColumns(line).second, 12);
  // Centred, the line keeps its own width and is narrower than the symbol.
  b.SetText("AB");
  b.SetLabelAlign(laCenter);
  EXPECT_LT(b.GetTextRaster().width(), symbolPixels / 2);
}

TEST(BarCodePicture, OutlineLineIsScaledToTheZoomedWidth) {
  TOABarCode b(nullptr);
  b.SetBarCodeType(bcCode39);
  b.SetText("WIDTH 123");
  const int atOne = b.GetTextRaster().width();
  b.SetZoom(2);
  EXPECT_EQ(b.GetTextRaster().width(), 2 * atOne);  // Q = round(W0 * Zoom)
  b.SetZoom(1);
  b.SetSysPrn(1);
  EXPECT_EQ(b.GetTextRaster().width(), Round(atOne * 203 / 96.0));  // Q in dots
}

TEST(BarCodePicture, PrinterFontLine) {
  TOABarCode b(nullptr);
  b.SetIsRefresh(0);
  b.SetBarCodeType(bcCode39);
  b.SetText("AB");
  b.SetSysPrn(1);
  b.SetUsePrnFont(1);
  b.SetIsRefresh(1);
  b.RebuildPicture();
  EXPECT_EQ(b.GetTextRaster().size(), QSize(2 * 8, 12));  // font 1 at 203 dpi: 8 x 12 cells
  EXPECT_GT(test::DarkPixels(b.GetTextRaster(), b.GetTextRaster().rect()), 0);
  b.SetPrnDPI(300);
  EXPECT_EQ(b.GetTextRaster().size(), QSize(2 * 12, 20));
  b.SetLabelWithPrn(true);  // the printer's own line: printer font 2
  EXPECT_EQ(b.GetTextRaster().size(), QSize(2 * 16, 28));
  EXPECT_EQ(b.PrnFontIdx(), 3);
}

TEST(BarCodePicture, EanDigitsInAPrinterFont) {
  TOABarCode b(nullptr);
  b.SetIsRefresh(0);
  b.SetBarCodeType(bcCodeEAN13);
  b.SetText("400638133393");
  b.SetSysPrn(1);
  b.SetUsePrnFont(1);
  b.SetIsRefresh(1);
  b.RebuildPicture();
  // 12 dots of font 1 are below the 1.7 mm band (14 dots): the digits fall into the guards.
  EXPECT_EQ(b.GetTextRaster().size(), QSize(2 * 104, 12));
  EXPECT_EQ(b.ShowTextHeight(), 0);
  EXPECT_EQ(b.OrgBitmap().height(), test::kNewBarHeight + 13);
  // Font 3 is 20 dots high: the picture grows by it.
  b.SetPrnFontIdx(3);
  EXPECT_EQ(b.ShowTextHeight(), 20);
  EXPECT_EQ(b.OrgBitmap().height(), test::kNewBarHeight + 20);
  EXPECT_EQ(test::Decode(b.MonoBitmap(), ZXing::BarcodeFormat::EAN13), "4006381333931");
}

TEST(BarCodePicture, RejectedDataKeepsThePreviousPicture) {
  TOABarCode b(nullptr);
  b.SetText("1234");
  b.SetStartSign(3);  // manual set C
  ASSERT_EQ(b.DataCheck(), 1);
  const qint64 picture = b.DstBitmap().cacheKey();
  const QRect bounds = b.BoundsRect();
  b.SetText("123");  // a lone final digit in set C
  EXPECT_EQ(b.DataCheck(), 0);
  EXPECT_EQ(b.DstBitmap().cacheKey(), picture);
  EXPECT_EQ(b.BoundsRect(), bounds);
  b.SetText("123456");
  EXPECT_EQ(b.DataCheck(), 1);
  EXPECT_NE(b.DstBitmap().cacheKey(), picture);
}

TEST(BarCodePicture, QuarterTurnSwapsTheSizeAndKeepsTheCentre) {
  TOABarCode b(nullptr);
  b.SetVirLeft(100);
  b.SetVirTop(50);
  const int w = b.Width(), h = b.Height();
  const QSize org = b.OrgBitmap().size();
  b.SetAngle(90);
  EXPECT_EQ(b.Width(), org.height());
  EXPECT_EQ(b.Height(), org.width());
  EXPECT_EQ(b.Left(), 100 + (w - h) / 2);  // the sizes before the turn
  EXPECT_EQ(b.Top(), 50 + (h - w) / 2);
  EXPECT_EQ(b.VirLeft(), b.Left());
  EXPECT_DOUBLE_EQ(b.AbsLeft(), PixelsToMm(1.0, b.Left()));
  // A half turn from there swaps back; one from 0 to 180 keeps the place.
  const QPoint at90 = b.BoundsRect().topLeft();
  const int w90 = b.Width(), h90 = b.Height();
  b.SetAngle(180);
  EXPECT_EQ(b.BoundsRect().topLeft(), at90 + QPoint((w90 - h90) / 2, (h90 - w90) / 2));
  TOABarCode c(nullptr);
  c.SetVirLeft(100);
  c.SetVirTop(50);
  c.SetAngle(180);
  EXPECT_EQ(c.BoundsRect().topLeft(), QPoint(100, 50));
  // A later rebuild keeps the turn.
  b.SetAngle(270);
  b.SetText("TURNED");
  EXPECT_GT(b.Height(), b.Width());
}

TEST(BarCodePicture, PostnetAndTwoDimensionalSymbolsHaveNoLine) {
  TOABarCode b(nullptr);
  b.SetBarCodeType(bcCodePostnet);
  b.SetText("12345");
  EXPECT_EQ(b.DataCheck(), 1);
  EXPECT_FALSE(b.ShowText());
  b.SetShowText(true);
  b.SetBarCodeType(bcCodeQR);
  EXPECT_FALSE(b.ShowText());
}

}  // namespace
}  // namespace stikora

namespace stikora {
namespace {

TEST(BarCodePicture, RendersAtEveryZoomOfTheDocument) {
  TOABarCode b(nullptr);
  b.SetShowText(false);
  const int dotsAtOne = b.BarWidth() - 2;
  for (double zoom : {0.5, 1.0, 1.37, 1.5, 2.0, 2.64, 3.0, 4.0, 6.0}) {
    SCOPED_TRACE(zoom);
    b.SetZoom(zoom);
    ASSERT_EQ(b.DataCheck(), 1);
    const bool whole = zoom == std::floor(zoom);
    EXPECT_EQ(b.BmpZoomFlag(), whole ? 0 : 1);
    EXPECT_EQ(b.BarHeight(), std::lrint(test::kNewBarHeight * zoom));
    const int expectedWidth =
        whole ? std::lrint((zoom * dotsAtOne + 2) * 96 / 203.0) : std::lrint((dotsAtOne + 2) * zoom * 96 / 203.0);
    EXPECT_EQ(b.Width(), expectedWidth);
    EXPECT_EQ(b.OrgBitmap().height(), std::lrint(std::lrint(test::kNewBarHeight * zoom) * 96 / 203.0));
    if (zoom >= 3) {
      EXPECT_EQ(test::Decode(b.DstBitmap(), ZXing::BarcodeFormat::Code128), "01234567890");
    }
  }
}

}  // namespace
}  // namespace stikora

namespace stikora {
namespace {

TEST(BarCodePicture, LabelDistanceMovesTheLineAwayOrIntoTheBars) {
  for (bool printerFont : {false, true}) {
    SCOPED_TRACE(printerFont ? "printer font" : "outline font");
    TOABarCode b(nullptr);
    b.SetIsRefresh(0);
    b.SetBarCodeType(bcCode39);
    b.SetText("GAP");
    b.SetSysPrn(1);
    b.SetUsePrnFont(printerFont ? 1 : 0);
    b.SetIsRefresh(1);
    b.RebuildPicture();
    const int line = b.GetTextRaster().height();
    const int picture = b.OrgBitmap().height();
    EXPECT_EQ(b.ShowTextHeight(), line);
    b.SetLabelDistance(1);  // 8 dots at 203 dpi, inside the line's raster
    EXPECT_EQ(b.GetTextRaster().height(), line + 8);
    EXPECT_EQ(b.OrgBitmap().height(), picture + 8);
    b.SetLabelDistance(-1);  // 8 dots into the bars: the whole line is still drawn
    EXPECT_EQ(b.GetTextRaster().height(), line);
    EXPECT_EQ(b.OrgBitmap().height(), picture - 8);
    EXPECT_EQ(b.ShowTextHeight(), line - 8);
    EXPECT_EQ(test::Decode(b.MonoBitmap(), ZXing::BarcodeFormat::Code39), "GAP");
    b.SetLabelDistance(-50);  // more than the line is high: no gap at all
    EXPECT_EQ(b.OrgBitmap().height(), picture);
  }
}

}  // namespace
}  // namespace stikora
