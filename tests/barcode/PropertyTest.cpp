// The barcode object's properties: initial values, which setters rebuild the picture and which
// only store, and the zoom rules of the bar widths and height.

#include <gtest/gtest.h>

#include <functional>

#include "barcode/OABarCode.h"
#include "BarcodeTestSupport.h"

namespace stikora {
namespace {

// Exercises a barcode object through its public setters and getters: starting values, which calls
// replace the picture, how zoom acts on bar width and height, what a print copy carries over and
// what refused values leave behind. Each test builds its own objects, so no state passes between
// tests, but inside a test the calls build on one another and their order matters. A replaced
// picture is recognised by the cache key of DstBitmap, and drawn content by decoding the raster
// with ZXing.
TEST(BarCodeProperties, InitialValues) {
  TOABarCode b(nullptr);
  EXPECT_EQ(b.Name(), "BarCode1");
  EXPECT_EQ(b.ObjStyle(), osBarCode);
  EXPECT_EQ(b.ObjBitMode(), 1);
  EXPECT_EQ(b.BarCodeType(), bcCode128);
  EXPECT_EQ(b.Text(), "01234567890");
  // Data is separate from Text and does not follow it: a QR request is built from Data, while the
  // Code 128 picture decoded at the end of this test gives Text.
  EXPECT_EQ(b.Data(), "1234567890");
  EXPECT_EQ(b.BarNarrow(), 2);
  EXPECT_EQ(b.BarWide(), 4);
  EXPECT_EQ(b.BarHeight(), test::kNewBarHeight);
  EXPECT_EQ(b.OrgBarHeight(), test::kNewBarHeight);
  EXPECT_EQ(b.StartSign(), 0);
  EXPECT_EQ(b.EndSign(), -1);
  EXPECT_TRUE(b.ShowText());
  EXPECT_FALSE(b.ShowSum());
  EXPECT_EQ(b.LabelPos(), lpBelow);
  EXPECT_EQ(b.LabelAlign(), laCenter);
  EXPECT_EQ(b.TextFont().FaceName, "Arial");
  EXPECT_EQ(b.TextFont().Size, 10);
  EXPECT_EQ(b.PrnFontIdx(), 1);
  EXPECT_EQ(b.PrnDPI(), 203);
  EXPECT_EQ(b.SysPrn(), 0);
  EXPECT_EQ(b.DataCheck(), 1);
  EXPECT_EQ(b.IsRefresh(), 1);
  EXPECT_EQ(b.PDFBaseWidth(), 2);
  EXPECT_EQ(b.PDFBaseHeight(), 7);
  EXPECT_EQ(b.PDF417Cels(), 3);
  EXPECT_EQ(b.PDF417Rols(), 5);
  EXPECT_EQ(b.PDF417ECClevel(), 3);
  EXPECT_TRUE(b.PDF417RowCol());
  EXPECT_EQ(b.PDF417ASpectType(), 2);
  EXPECT_EQ(b.PDF417WidthScale(), 2);
  EXPECT_EQ(b.PDF417HeightScale(), 1);
  EXPECT_EQ(b.QRcodeElement(), 3);
  EXPECT_EQ(b.QRModel(), 2);
  EXPECT_EQ(b.QRErrLevel(), "M");
  EXPECT_EQ(b.QRMaskNo(), "A");
  EXPECT_EQ(b.QRDataInputModel(), QLatin1Char('A'));
  EXPECT_EQ(b.DMElement(), 3);
  EXPECT_EQ(b.DMBlackwhite(), 1);
  EXPECT_EQ(b.DMShape(), 0);
  // The constructor already drew the default Code 128 symbol.
  EXPECT_EQ(b.Width(), b.DstBitmap().width());
  EXPECT_GT(b.Width(), 40);
  EXPECT_EQ(test::DecodePrinted(b, ZXing::BarcodeFormat::Code128), "01234567890");
}

// Whether a setter rebuilt: a rebuild always hands the control a new picture.
bool Rebuilds(TOABarCode& b, const std::function<void(TOABarCode&)>& set) {
  // The key identifies the image object's contents, not their look, so a rebuild that draws
  // identical pixels still counts. The "unchanged still rebuilds" cases depend on that.
  const qint64 before = b.DstBitmap().cacheKey();
  set(b);
  return b.DstBitmap().cacheKey() != before;
}

// All cases run on one object in table order. "Text unchanged" expects no rebuild only because the
// case before it already stored "ABC".
TEST(BarCodeProperties, WhichSettersRebuild) {
  TOABarCode b(nullptr);
  struct Case {
    const char* name;
    std::function<void(TOABarCode&)> set;
    bool rebuilds;
  } cases[] = {
      {"Text changed", [](TOABarCode& o) { o.SetText("ABC"); }, true},
      {"Text unchanged", [](TOABarCode& o) { o.SetText("ABC"); }, false},
      {"BarNarrow", [](TOABarCode& o) { o.SetBarNarrow(3); }, true},
      {"ShowText unchanged still rebuilds", [](TOABarCode& o) { o.SetShowText(true); }, true},
      {"PrnDPI unchanged still rebuilds", [](TOABarCode& o) { o.SetPrnDPI(203); }, true},
      {"Howmany stores", [](TOABarCode& o) { o.SetHowmany(2); }, false},
      {"FenGeFu stores", [](TOABarCode& o) { o.SetFenGeFu("-"); }, false},
      {"ErrFlag stores", [](TOABarCode& o) { o.SetErrFlag(1); }, false},
      {"PDF417Prn stores", [](TOABarCode& o) { o.SetPDF417Prn(1); }, false},
      {"OrgBarHeight stores", [](TOABarCode& o) { o.SetOrgBarHeight(70); }, false},
      {"QRPrn 0 stores", [](TOABarCode& o) { o.SetQRPrn(0); }, false},
      {"QRPrn 1 rebuilds", [](TOABarCode& o) { o.SetQRPrn(1); }, true},
      {"QRPrn 1 again rebuilds", [](TOABarCode& o) { o.SetQRPrn(1); }, true},
      {"position moves only", [](TOABarCode& o) { o.SetAbsLeft(12.5); }, false},
      {"IsRefresh 0 suspends",
       [](TOABarCode& o) {
         // IsRefresh stays 0 after this case, so it has to come last: a rebuilding case placed
         // behind it would find the picture unchanged.
         o.SetIsRefresh(0);
         o.SetText("XYZ");
       },
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(Rebuilds(b, c.set), c.rebuilds) << c.name;
  EXPECT_EQ(b.Text(), "XYZ");  // stored while suspended
  b.SetIsRefresh(1);
  // The explicit rebuild comes after refresh is switched on again; the decoded picture then shows
  // the text that was stored during the suspension.
  b.RebuildPicture();
  EXPECT_EQ(test::DecodePrinted(b, ZXing::BarcodeFormat::Code128), "XYZ");
}

TEST(BarCodeProperties, BarHeightCapAndOrgBarHeight) {
  TOABarCode b(nullptr);
  b.SetZoom(2);
  // The cap applies to BarHeight alone. OrgBarHeight comes from the requested 1200, giving 600;
  // taken from the capped 999 it would be about 500.
  b.SetBarHeight(1200);
  EXPECT_EQ(b.BarHeight(), 999);
  EXPECT_EQ(b.OrgBarHeight(), 600);  // round(1200 / 2)
  // One below the cap, so the value passes unchanged and 998 / 2 gives exactly 499.
  b.SetBarHeight(998);
  EXPECT_EQ(b.BarHeight(), 998);
  EXPECT_EQ(b.OrgBarHeight(), 499);
  // A zoom change takes the height from OrgBarHeight.
  b.SetZoom(1);
  EXPECT_EQ(b.BarHeight(), 499);
}

TEST(BarCodeProperties, ZoomRoundTripKeepsHeight) {
  TOABarCode b(nullptr);
  // The control size is compared along with the height, so a rounding error left behind by the
  // trip through zoom 2 would show in either.
  const QSize atOne = b.BoundsRect().size();
  b.SetZoom(2);
  b.SetZoom(1);
  EXPECT_EQ(b.BarHeight(), test::kNewBarHeight);
  EXPECT_EQ(b.BoundsRect().size(), atOne);
}

TEST(BarCodeProperties, WholeZoomDrawsWiderBarsFractionalZoomStretches) {
  TOABarCode b(nullptr);
  b.SetShowText(false);
  const int widthAtOne = b.Width();
  b.SetZoom(2);
  EXPECT_EQ(b.BmpZoomFlag(), 0);
  // BarWidth counts two dots more than the bars. They do not grow with zoom, so they come off
  // before widths at different zooms are compared.
  const int dotsAtTwo = b.BarWidth() - 2;
  b.SetZoom(1.5);
  EXPECT_EQ(b.BmpZoomFlag(), 1);
  const int dotsAtOneAndHalf = b.BarWidth() - 2;
  b.SetZoom(1);
  const int dotsAtOne = b.BarWidth() - 2;
  EXPECT_EQ(dotsAtTwo, 2 * dotsAtOne);     // drawn with twice BarNarrow
  EXPECT_EQ(dotsAtOneAndHalf, dotsAtOne);  // drawn with BarNarrow itself ...
  // Set again because the zoom went back to 1 above for the reference width, and Width follows the
  // current zoom.
  b.SetZoom(1.5);
  // ... and stretched by 1.5 on the screen: round((W + 2) * 1.5 * 96 / 203).
  EXPECT_EQ(b.Width(), qRound((dotsAtOne + 2) * 1.5 * 96 / 203.0));
  // Rounding happens once, after all factors. With 200 bar dots, zoom 1 gives round(95.53) = 96
  // and zoom 1.5 gives round(143.29) = 143, whereas stretching the already rounded 96 would give
  // 144.
  EXPECT_EQ(widthAtOne, qRound((dotsAtOne + 2) * 96 / 203.0));
}

TEST(BarCodeProperties, LabelWithPrnSetsPrinterFontThree) {
  TOABarCode b(nullptr);
  // The setter also changes another property: PrnFontIdx moves from its initial 1 to 3.
  b.SetLabelWithPrn(true);
  EXPECT_EQ(b.PrnFontIdx(), 3);
  EXPECT_TRUE(b.LabelWithPrn());
}

TEST(BarCodeProperties, AspectPresets) {
  TOABarCode b(nullptr);
  // Row type - 1 holds the width scale, then the height scale: preset 7 reads row 6 and gives 3 to
  // 2.
  const int expected[12][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {1, 2},
                               {3, 2}, {1, 3}, {2, 3}, {4, 3}, {1, 4}, {3, 4}};
  for (int type = 1; type <= 12; ++type) {
    b.SetPDF417ASpectType(type);
    EXPECT_EQ(b.PDF417WidthScale(), expected[type - 1][0]) << type;
    EXPECT_EQ(b.PDF417HeightScale(), expected[type - 1][1]) << type;
  }
  // The expected 3 and 4 are what preset 12 left behind, so this check relies on the loop ending
  // there.
  b.SetPDF417ASpectType(13);  // outside the presets: scales unchanged
  EXPECT_EQ(b.PDF417WidthScale(), 3);
  EXPECT_EQ(b.PDF417HeightScale(), 4);
}

}  // namespace
}  // namespace stikora

namespace stikora {
namespace {

TEST(BarCodeProperties, PrintCopyRendersAtZoomOneInDots) {
  TOABarCode b(nullptr);
  b.SetBarCodeType(bcCode39);
  b.SetText("PRINT COPY");
  // Zoom is set before the height because SetBarHeight divides by the current zoom to get
  // OrgBarHeight. In the reverse order 120 would be the height at zoom 1, and the copy would have
  // 120 dots instead of 60.
  b.SetZoom(2);
  b.SetBarHeight(120);  // 60 dots at zoom 1
  b.SetAbsLeft(5.5);
  b.SetAngle(90);
  b.SetVarName("Counter1");
  TBarCodeFont font = b.TextFont();
  font.Size = 12;
  b.SetTextFont(font);
  const std::unique_ptr<TOABarCode> copy = b.PrintCopy();
  EXPECT_EQ(copy->Zoom(), 1.0);
  EXPECT_EQ(copy->SysPrn(), 1);
  EXPECT_EQ(copy->QRPrn(), 0);
  EXPECT_EQ(copy->BarHeight(), 60);
  EXPECT_EQ(copy->Text(), "PRINT COPY");
  EXPECT_EQ(copy->BarCodeType(), bcCode39);
  EXPECT_EQ(copy->TextFont().Size, 12);
  EXPECT_EQ(copy->Angle(), 90);
  EXPECT_EQ(copy->VarName(), "Counter1");
  EXPECT_DOUBLE_EQ(copy->AbsLeft(), b.AbsLeft());  // the turn moved it from 5.5 mm
  EXPECT_EQ(copy->DataCheck(), 1);
  // Takes off the two extra dots, halves the bars drawn for zoom 2 and adds the two back: a
  // BarWidth of 402 would become 400 / 2 + 2 = 202.
  EXPECT_EQ(copy->BarWidth(), (b.BarWidth() - 2) / 2 + 2);  // drawn with BarNarrow itself
  EXPECT_EQ(test::Decode(copy->MonoBitmap(), ZXing::BarcodeFormat::Code39), "PRINT COPY");
  // The original is untouched.
  EXPECT_EQ(b.Zoom(), 2.0);
  EXPECT_EQ(b.SysPrn(), 0);
}

// The copy takes the original's settings and is rebuilt once in dots, just as a new barcode
// would be; refused data leaves it with the picture a new barcode starts with.
TEST(BarCodeProperties, PrintCopyIsANewBarcodeRebuiltWithTheOriginalsSettings) {
  const struct {
    const char* name;
    TBarCodeType type;
    const char* text;
    int angle;
  } cases[] = {
      {"Code 128", bcCode128, "STK-000123", 0},
      {"Code 39 turned", bcCode39, "AB12", 90},
      {"EAN-13 at 180", bcCodeEAN13, "590123412345", 180},
      {"QR", bcCodeQR, "", 270},
      {"PDF417", bcCodePDF417, "", 0},
      {"refused EAN-13", bcCodeEAN13, "12AB", 0},
      {"refused at 90", bcCodeEAN8, "X", 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TOABarCode b(nullptr);
    b.SetBarCodeType(c.type);
    // An empty text in the table means "leave Text alone". The QR and PDF417 cases draw from Data,
    // which keeps its initial "1234567890".
    if (*c.text) b.SetText(QString::fromLatin1(c.text));
    b.SetZoom(1.5);
    b.SetAngle(c.angle);
    TOABarCode expected(nullptr);
    // The reference object is built by hand. Refresh is off while the settings go in, so they are
    // gathered first and the picture is drawn from the complete set.
    expected.SetIsRefresh(0);
    expected.AssignProperties(b);
    expected.SetZoom(1);
    expected.SetSysPrn(1);
    expected.SetPDF417Prn(1);
    // With this flag, as with PDF417Prn for PDF417, the symbol is sized at one pixel per dot, so
    // it has to be set before the rebuild.
    expected.SetQRPrn(1);
    expected.SetIsRefresh(1);
    expected.RebuildPicture();
    // Setting 0 only stores, so the picture stays in dots while the flag ends at the 0 that a
    // print copy reports.
    expected.SetQRPrn(0);
    const std::unique_ptr<TOABarCode> copy = b.PrintCopy();
    // Compared with the reference instead of a fixed 1, because the table mixes accepted and
    // refused data.
    EXPECT_EQ(copy->DataCheck(), expected.DataCheck());
    // Here the images are compared by pixels, not by cache key: the two objects drew separately,
    // so their keys say nothing about equality.
    EXPECT_EQ(copy->MonoBitmap(), expected.MonoBitmap());
    EXPECT_EQ(copy->OrgBitmap(), expected.OrgBitmap());
    EXPECT_EQ(copy->DstBitmap(), expected.DstBitmap());
    // A two-dimensional symbol has no human-readable line (the copy made from a new barcode's
    // first picture kept that one's line).
    if (IsTwoDimensional(c.type))
      EXPECT_TRUE(copy->GetTextRaster().isNull());
    else
      EXPECT_EQ(copy->GetTextRaster(), expected.GetTextRaster());
    EXPECT_EQ(copy->BarWidth(), expected.BarWidth());
    EXPECT_EQ(copy->BarHeight(), expected.BarHeight());
    EXPECT_EQ(copy->FullASCII39Data(), expected.FullASCII39Data());
    // The position is part of the comparison because turning a barcode can move it as well as swap
    // its sides.
    EXPECT_EQ(QRect(copy->Left(), copy->Top(), copy->Width(), copy->Height()),
              QRect(expected.Left(), expected.Top(), expected.Width(), expected.Height()));
  }
}

TEST(BarCodeProperties, DamagedValuesAreRejectedAndKeepThePicture) {
  const struct {
    const char* name;
    std::function<void(TOABarCode&)> set;
  } cases[] = {
      {"narrow width 0", [](TOABarCode& b) { b.SetBarNarrow(0); }},
      {"negative height", [](TOABarCode& b) { b.SetBarHeight(-5); }},
      {"symbol wider than any raster", [](TOABarCode& b) { b.SetBarNarrow(20000); }},
      {"resolution 0", [](TOABarCode& b) { b.SetPrnDPI(0); }},
      {"unknown symbology", [](TOABarCode& b) { b.SetBarCodeType(TBarCodeType(24)); }},
  };
  for (const auto& c : cases) {
    // A fresh object for each case, so that one refused value cannot spoil the next and the
    // picture at stake is the one the constructor drew.
    TOABarCode b(nullptr);
    const qint64 picture = b.DstBitmap().cacheKey();
    c.set(b);
    EXPECT_EQ(b.DataCheck(), 0) << c.name;
    // An equal key means the old image is still in place; even a redraw of the same pixels would
    // fail here.
    EXPECT_EQ(b.DstBitmap().cacheKey(), picture) << c.name;
  }
}

}  // namespace
}  // namespace stikora
