#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <set>

#include "objects/RulerScale.h"
#include "objects/ui/OARuler.h"

namespace stikora {
namespace {

TEST(RulerScale, UnitsAndZoom) {
  const TRulerScale mm1 = TRulerScale::For(utMillimeters, 1.0, 96);
  EXPECT_EQ(mm1.ticksPerMajor, 4);
  EXPECT_NEAR(mm1.pixelStep, 9.4488, 1e-4);
  EXPECT_DOUBLE_EQ(mm1.valuePerTick, 2.5);
  const TRulerScale mm2 = TRulerScale::For(utMillimeters, 2.0, 96);
  EXPECT_EQ(mm2.ticksPerMajor, 10);
  EXPECT_NEAR(mm2.pixelStep, 7.5591, 1e-4);
  EXPECT_DOUBLE_EQ(mm2.valuePerTick, 1.0);
  EXPECT_EQ(TRulerScale::For(utMillimeters, 1.99, 96).ticksPerMajor, 4);
  const TRulerScale in = TRulerScale::For(utInches, 1.5, 96);
  EXPECT_EQ(in.ticksPerMajor, 8);
  EXPECT_DOUBLE_EQ(in.pixelStep, 18);
  const TRulerScale px = TRulerScale::For(utPixels, 3.0, 96);
  EXPECT_DOUBLE_EQ(px.pixelStep, 30);
  EXPECT_DOUBLE_EQ(px.valuePerTick, 10);
}

TEST(RulerScale, TicksAtZoomOneLabelEveryCentimetre) {
  const auto ticks = RulerTicks(TRulerScale::For(utMillimeters, 1.0, 96), 100, 16, 0);
  ASSERT_EQ(ticks.size(), 11u);  // positions 0, 9, 19, 28, 38, ... 94
  const int positions[] = {0, 9, 19, 28, 38, 47, 57, 66, 76, 85, 94};
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i].position, positions[i]) << i;
  EXPECT_EQ(ticks[0].label, "0");
  EXPECT_FALSE(ticks[0].drawn);
  EXPECT_EQ(ticks[4].label, "10");
  EXPECT_EQ(ticks[8].label, "20");
  EXPECT_TRUE(ticks[1].label.isEmpty());
  // Lengths across a 16-pixel ruler: major 15, half-major 3 × 3, others 2 × 3.
  EXPECT_EQ(ticks[4].length, 15);
  EXPECT_EQ(ticks[2].length, 9);
  EXPECT_EQ(ticks[1].length, 6);
}

TEST(RulerScale, TicksAtZoomTwoAreMillimetres) {
  const auto ticks = RulerTicks(TRulerScale::For(utMillimeters, 2.0, 96), 160, 22, 0);
  ASSERT_GE(ticks.size(), 21u);
  EXPECT_EQ(ticks[10].position, 76);  // 75.59
  EXPECT_EQ(ticks[10].label, "10");
  EXPECT_EQ(ticks[20].label, "20");
  EXPECT_EQ(ticks[5].length, 12);   // half-major: 3 × (21 / 5)
  EXPECT_EQ(ticks[3].length, 8);
}

TEST(RulerScale, ScrollingShiftsLabelsLeft) {
  const TRulerScale s = TRulerScale::For(utMillimeters, 1.0, 96);
  const auto plain = RulerTicks(s, 300, 16, 0);
  const auto scrolled = RulerTicks(s, 300, 16, 25);
  ASSERT_EQ(plain[4].label, scrolled[4].label);
  EXPECT_EQ(scrolled[4].position, plain[4].position - 25);
  EXPECT_FALSE(scrolled[1].drawn);  // before the ruler's start
  EXPECT_EQ(RulerLabel(9999.4), "9999");
  EXPECT_EQ(RulerLabel(10000), "10k");
  EXPECT_EQ(RulerLabel(12600), "13k");
}

TEST(Ruler, WidgetPaintsTicksAndNotGuides) {
  TOARuler ruler;
  ruler.resize(120, 16);
  ruler.SetColor(Qt::white);
  ruler.SetBorderStyle(TOARuler::bsNone);
  QPalette pal = ruler.palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  ruler.setPalette(pal);
  int painted = 0;
  QObject::connect(&ruler, &TOARuler::Painted, [&] { ++painted; });
  QImage plain = ruler.grab().toImage();
  EXPECT_GE(painted, 1);
  EXPECT_EQ(plain.pixelColor(38, 15), QColor(Qt::black));   // the 1 cm tick reaches the bottom
  EXPECT_EQ(plain.pixelColor(9, 15), QColor(Qt::black));    // a minor tick
  EXPECT_EQ(plain.pixelColor(9, 5), QColor(Qt::white));     // but not across the ruler
  EXPECT_EQ(plain.pixelColor(33, 3), QColor(Qt::white));
  EXPECT_EQ(plain.pixelColor(60, 3), QColor(Qt::white));

  ruler.ShowGuides(33, 60);
  QImage guided = ruler.grab().toImage();
  EXPECT_EQ(guided.pixelColor(33, 3), QColor(Qt::black));   // white inverted
  EXPECT_EQ(guided.pixelColor(38, 15), QColor(Qt::black));  // untouched tick beside it
  EXPECT_EQ(guided.pixelColor(60, 3), QColor(Qt::white));   // no second guide without DualGuides
  ruler.SetDualGuides(true);
  ruler.ShowGuides(-5, 60);
  EXPECT_EQ(ruler.FirstGuide(), 0);
  EXPECT_EQ(ruler.grab().toImage().pixelColor(60, 3), QColor(Qt::black));
  ruler.HideGuides();
  EXPECT_EQ(ruler.FirstGuide(), -1);
  EXPECT_EQ(ruler.grab().toImage(), plain);

  int unitsFired = 0;
  QObject::connect(&ruler, &TOARuler::SetUnitsFired, [&] { ++unitsFired; });
  ruler.SetUnits(utInches);
  EXPECT_EQ(unitsFired, 1);
  EXPECT_EQ(ruler.Scale().ticksPerMajor, 8);
}

TEST(Ruler, ScrollOffsetNeverGoesBelowZero) {
  TOARuler ruler;
  ruler.ScrollBy(30);
  EXPECT_EQ(ruler.Offset(), 30);
  ruler.ScrollBy(-50);
  EXPECT_EQ(ruler.Offset(), 0);
  ruler.ScrollBy(12);
  ruler.ResetOffset();
  EXPECT_EQ(ruler.Offset(), 0);
  ruler.SetZoom(2.0);
  EXPECT_EQ(ruler.Scale().ticksPerMajor, 10);
}

// The widths of the ink runs (glyphs) across the rows [top, bottom) of a ruler picture, left
// to right; rows in `skip` (tick lines) and the border columns are left out.
std::vector<int> GlyphWidths(const QImage& image, int top, int bottom, const std::set<int>& skip) {
  std::vector<int> widths;
  int run = 0;
  for (int x = 1; x < image.width() - 1; ++x) {
    bool ink = false;
    for (int y = top; y < bottom && !ink; ++y)
      if (!skip.count(y)) ink = qGray(image.pixel(x, y)) < 128;
    if (ink) {
      ++run;
    } else if (run > 0) {
      widths.push_back(run);
      run = 0;
    }
  }
  if (run > 0) widths.push_back(run);
  return widths;
}

// The document's vertical ruler is 22 pixels wide with an 11-pixel font: "100" is wider than
// that and must come out whole, its last "0" as wide as the one before it.
TEST(Ruler, VerticalRulerDrawsThreeDigitNumbersWhole) {
  TOARuler ruler;
  QFont font = ruler.font();
  font.setPixelSize(11);
  ruler.setFont(font);
  ruler.SetOrientation(roVertical);
  ruler.SetColor(Qt::white);
  ruler.SetBorderStyle(TOARuler::bsSingle);
  ruler.SetUnits(utMillimeters);
  QPalette pal = ruler.palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  ruler.setPalette(pal);
  ruler.resize(22, 420);
  const QImage image = ruler.grab().toImage();
  std::set<int> tickRows;
  const TRulerTick* hundred = nullptr;
  const std::vector<TRulerTick> ticks = RulerTicks(ruler.Scale(), 420, 22, 0);
  for (const TRulerTick& t : ticks) {
    tickRows.insert(t.position);
    if (t.label == QLatin1String("100")) hundred = &t;
  }
  ASSERT_NE(hundred, nullptr);
  const int top = hundred->position + 2;
  const std::vector<int> glyphs = GlyphWidths(image, top, top + QFontMetrics(font).ascent(), tickRows);
  ASSERT_EQ(glyphs.size(), 3u) << "1, 0, 0";
  EXPECT_GE(glyphs[2], glyphs[1] - 1) << "the last digit is not cut";
  EXPECT_LE(glyphs[2], glyphs[1] + 1);
}

}  // namespace
}  // namespace stikora
