#include <gtest/gtest.h>

#include "objects/ScreenPpi.h"
#include "objects/Units.h"

namespace stikora {
namespace {

TEST(Units, ScreenPpiComesFromTheEnvironmentInTests) { EXPECT_EQ(ScreenPpi(), 96); }

TEST(Units, RoundingGoesToTheEvenNeighbourOnTies) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(2.5000001), 3);
  // 127 tenths at 96 PPI is exactly 48 pixels; 127/96*... ties: 254 / 96 * 48 = 127.
  // 1.5 pixels' worth of tenths: x = 1.5 * 254 / 96 = 3.96875 → 96 * 3.96875 / 254 = 1.5 → 2 (even).
  EXPECT_EQ(MmTenthsToPixels(3.96875), 2);
  // 0.5 pixel → 0, 2.5 pixels → 2.
  EXPECT_EQ(MmTenthsToPixels(0.5 * 254 / 96), 0);
  EXPECT_EQ(MmTenthsToPixels(2.5 * 254 / 96), 2);
}

TEST(Units, Conversions) {
  struct Case {
    double tenths;
    int pixels;
  } cases[] = {
      {0, 0}, {254, 96}, {100, 38}, {10, 4}, {800, 302}, {-254, -96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tenths);
    EXPECT_EQ(MmTenthsToPixels(c.tenths), c.pixels);
  }
  EXPECT_EQ(PixelsToMmTenths(96), 254);
  EXPECT_EQ(PixelsToMmTenths(38), 101);  // 100.54 tenths
  EXPECT_EQ(ScaleByScreenPpi(96, 203), 203);
  EXPECT_EQ(ScaleByScreenPpi(10, 300), 31);  // 31.25
  EXPECT_EQ(ScaleByScreenPpi(48, 300), 150);
}

TEST(Units, PixelsToMmKeepsThreeDecimals) {
  EXPECT_DOUBLE_EQ(PixelsToMm(1.0, 37), 9.79);    // 9.7895833…
  EXPECT_DOUBLE_EQ(PixelsToMm(2.0, 37), 4.895);   // 4.8947916…
  EXPECT_DOUBLE_EQ(PixelsToMm(6.0, 221), 9.745);  // 9.7449652…
  EXPECT_DOUBLE_EQ(PixelsToMm(0.5, 1), 0.529);    // 0.5291666…
}

TEST(Units, PixelsSurviveTheTripThroughMillimetresAtEveryZoom) {
  for (int percent : {50, 75, 100, 137, 200, 333, 600}) {
    const double zoom = percent / 100.0;
    for (int px = -50; px <= 3000; ++px) {
      const double mm = PixelsToMm(zoom, px);
      ASSERT_EQ(MmTenthsToPixels(mm * 10 * zoom), px) << "zoom " << percent << " px " << px;
    }
  }
}

}  // namespace
}  // namespace stikora
