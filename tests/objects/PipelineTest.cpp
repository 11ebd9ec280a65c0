// The picture pipeline: contrast and brightness, colour offsets, mirroring, black and white.
#include <gtest/gtest.h>

#include <set>

#include "objects/Dither.h"
#include "objects/ImagePipeline.h"

namespace stikora {
namespace {

// Checks the picture arithmetic on small images whose results can be worked out by hand.
// ContrastBrightness, ApplyChannelOffsets and the Bayer matrices are called directly, while
// stretching, mirroring and reduction to black and white run through ProcessPicture, steered by
// TPictureAdjustments. Its bw field selects the reduction: 1 and 2 compare with an 8 × 8 or 16 ×
// 16 threshold matrix, 3 spreads the rounding error.
QImage Filled(int w, int h, QColor c) {
  QImage img(w, h, QImage::Format_RGB888);
  img.fill(c);
  return img;
}

bool White(const QImage& img, int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; }

// A positive contrast k stretches the range k to 255 - k over 0 to 255; a negative one squeezes 0
// to 255 into that range. At -127 the divisor makes the whole range span one step, 127 to 128.
// Brightness is added after contrast: 100 becomes 110.8, and -20 then gives 91.
TEST(Pipeline, ContrastAndBrightnessFormula) {
  struct Case {
    int v, ctr, brt, expected;
    const char* why;
  } cases[] = {
      {0, 0, 0, 0, "no change at either end"},
      {255, 0, 0, 255, ""},
      {77, 0, 0, 77, ""},
      {77, 0, 300, 255, "brightness beyond the range clamps to white"},
      {200, 0, -300, 0, "and to black"},
      {77, 0, 10, 87, "brightness adds"},
      {40, 50, 0, 0, "k >= v: black"},
      {50, 50, 0, 0, "k = v: black"},
      {128, 50, 0, 128, "(128 - 50) / (155 / 255) = 128.3"},
      {100, 50, 0, 82, "(100 - 50) / (155 / 255) = 82.3"},
      {205, 50, 0, 255, "v >= 255 - k: white"},
      {204, 50, 0, 253, "just below 255 - k"},
      {0, -127, 0, 127, "the flattest contrast: v / 255 + 127"},
      {255, -127, 0, 128, ""},
      {100, -50, 0, 111, "100 / (255 / 155) + 50 = 110.8"},
      {100, -50, -20, 91, "then brightness"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SCOPED_TRACE(testing::Message() << "v " << c.v << " ctr " << c.ctr << " brt " << c.brt);
    EXPECT_EQ(ContrastBrightness(c.v, c.ctr, c.brt), c.expected);
  }
}

TEST(Pipeline, ChannelOffsetsFollowByteOrderBlueFirst) {
  QImage img = Filled(2, 2, QColor(10, 20, 30));
  ApplyChannelOffsets(img, 100, 0, 0);  // the first byte of a bitmap pixel is its blue part
  EXPECT_EQ(img.pixelColor(1, 1), QColor(10, 20, 130));
  // Works in place on the previous result, so blue stays at 130. Green, 20 + 250, and red, 10 -
  // 50, must clamp rather than wrap around in their bytes.
  ApplyChannelOffsets(img, 0, 250, -50);
  EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 255, 130));
}

TEST(Pipeline, StretchAndMirror) {
  QImage src = Filled(2, 1, Qt::white);
  src.setPixelColor(0, 0, Qt::black);  // left half black
  TPictureAdjustments plain;
  // Each source pixel covers five columns, so the edge falls between columns 4 and 5. Column 5
  // must be pure white, which rules out blending across the edge.
  const QImage out = ProcessPicture(src, QSize(10, 4), plain);
  ASSERT_EQ(out.size(), QSize(10, 4));
  EXPECT_FALSE(White(out, 0, 3));
  EXPECT_FALSE(White(out, 4, 0));
  EXPECT_TRUE(White(out, 5, 0));
  TPictureAdjustments mirrored;
  mirrored.horizontal = true;
  const QImage m = ProcessPicture(src, QSize(10, 4), mirrored);
  EXPECT_TRUE(White(m, 0, 0));
  EXPECT_FALSE(White(m, 9, 3));
  QImage top = Filled(1, 2, Qt::white);
  top.setPixelColor(0, 0, Qt::black);
  TPictureAdjustments flipped;
  flipped.vertical = true;
  const QImage v = ProcessPicture(top, QSize(1, 2), flipped);
  EXPECT_TRUE(White(v, 0, 0));
  EXPECT_FALSE(White(v, 0, 1));
}

TEST(Pipeline, Bayer16IsAPermutationBuiltFromBayer8) {
  std::set<int> seen;
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 16; ++j) seen.insert(dither::Bayer16(i, j));
  // 256 different values with minimum 0 and maximum 255 can only be every number from 0 to 255
  // once.
  EXPECT_EQ(seen.size(), 256u);
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 255);
  // An entry is four times the 8 × 8 entry at the indices modulo 8, plus a term for the quadrant:
  // 0, 2, 3 or 1 in the order tested here. For (9,9) that is 4 × 16 + 1 = 65.
  EXPECT_EQ(dither::Bayer16(0, 1), 4 * 32);
  EXPECT_EQ(dither::Bayer16(8, 0), 2);
  EXPECT_EQ(dither::Bayer16(0, 8), 3);
  EXPECT_EQ(dither::Bayer16(9, 9), 4 * 16 + 1);
}

TEST(Pipeline, MidGreyGivesARegularHalfPattern) {
  const QImage grey = Filled(32, 32, QColor(128, 128, 128));
  for (int method : {1, 2}) {
    SCOPED_TRACE(method);
    TPictureAdjustments a;
    a.bw = method;
    const QImage out = ProcessPicture(grey, grey.size(), a);
    EXPECT_EQ(out.format(), QImage::Format_Mono);
    const int period = method == 1 ? 8 : 16;
    int white = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        white += White(out, x, y);
        // The threshold matrix decides each dot.
        const int threshold = method == 1 ? dither::kBayer8[x % 8][y % 8] : dither::Bayer16(x % 16, y % 16);
        // Grey 128 is level 32 on the 64-step matrix and 128 on the 256-step one. Half the
        // thresholds lie below it, which gives the 512 white dots expected at the end. The matrix
        // is indexed by x first.
        EXPECT_EQ(White(out, x, y), threshold < (method == 1 ? 32 : 128)) << x << "," << y;
        // The wrap at 32 is valid because both periods, 8 and 16, divide the image width.
        EXPECT_EQ(White(out, x, y), White(out, (x + period) % 32, y));
      }
    EXPECT_EQ(white, 32 * 32 / 2);
  }
}

TEST(Pipeline, ErrorDiffusionKeepsTheMeanAndTheExtremes) {
  TPictureAdjustments a;
  a.bw = 3;
  struct Case {
    QColor colour;
    int minWhite, maxWhite;
  } cases[] = {
      {Qt::black, 0, 0},
      {Qt::white, 1600, 1600},
      {QColor(128, 128, 128), 760, 840},  // about half of 40 × 40
      {QColor(64, 64, 64), 360, 440},     // about a quarter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour.name().toStdString());
    const QImage out = ProcessPicture(Filled(40, 40, c.colour), QSize(40, 40), a);
    int white = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) white += White(out, x, y);
    // Black and white leave no error to spread, so their counts are exact. Greys get a margin:
    // 1600 × 64 / 255 is about 402, within 360 to 440.
    EXPECT_GE(white, c.minWhite);
    EXPECT_LE(white, c.maxWhite);
  }
}

TEST(Pipeline, OrderedDitherKeepsFullWhiteAndBlack) {
  for (int method : {1, 2}) {
    TPictureAdjustments a;
    a.bw = method;
    const QImage w = ProcessPicture(Filled(16, 16, Qt::white), QSize(16, 16), a);
    const QImage b = ProcessPicture(Filled(16, 16, Qt::black), QSize(16, 16), a);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Threshold 255 is not below level 255, so the bare comparison would leave a black dot in
        // each 16 × 16 tile of pure white.
        ASSERT_TRUE(White(w, x, y));
        ASSERT_FALSE(White(b, x, y));
      }
  }
}

}  // namespace
}  // namespace stikora
