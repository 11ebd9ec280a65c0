// Sloped and horizontal/vertical lines: style from the end points, placement, quarter turns.
#include <gtest/gtest.h>

#include "objects/OAHVLine.h"
#include "objects/OALine.h"
#include "objects/ObjectList.h"
#include "objects/Units.h"

namespace stikora {
namespace {

// Checks how line objects turn two end points into a style, a bounding rectangle, a bitmap and a
// hit area, and how turning, zooming and print mode change them. TOALine and TOAHVLine are handled
// through their common base TOALineControl where both must behave alike. Bounds and hit tests use
// the coordinates given to SetPoints, while Ink samples DstBitmap from the bitmap's own top-left
// corner and counts every colour but pure white as ink.
bool Ink(const QImage& img, int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; }

QPoint Start(const TOALineControl& l) { return {l.StartX(), l.StartY()}; }
QPoint End(const TOALineControl& l) { return {l.EndX(), l.EndY()}; }

TEST(Line, Defaults) {
  TObjectList list;
  TOALine line(&list);
  TOAHVLine hv(&list);
  EXPECT_EQ(line.Name(), "Line1");
  EXPECT_EQ(hv.Name(), "HVLine1");
  EXPECT_EQ(line.ObjStyle(), osLine);
  EXPECT_EQ(hv.ObjStyle(), osLine);
  EXPECT_EQ(line.BoundsRect().size(), QSize(20, 20));
  EXPECT_EQ(hv.BoundsRect().size(), QSize(30, 30));
  EXPECT_EQ(line.LineWidth(), 2);
  EXPECT_EQ(hv.LineWidth(), 1);
  for (const TOALineControl* l : {static_cast<const TOALineControl*>(&line), static_cast<const TOALineControl*>(&hv)}) {
    // Both kinds start at 0.2 mm although their pixel widths differ, so the initial pixel width
    // does not follow from the millimetres.
    EXPECT_DOUBLE_EQ(l->MMLineWidth(), 0.2);
    EXPECT_EQ(l->Style(), lsLeftTopToRightBottom);
    EXPECT_EQ(l->PointFlag(), 1);
    EXPECT_EQ(l->AgFlag(), 0);
    EXPECT_EQ(l->LineFlag(), 0);
  }
}

// The slope depends on whether x and y change in the same direction, not on which end comes first:
// (60,40) to (10,10) decreases in both and still falls. A difference of at most one pixel in x or
// y overrides the slope. When both are that small, the slope decides which test wins, as the two
// tiny cases show.
TEST(Line, StyleFollowsTheEndPoints) {
  struct Case {
    QPoint start, end;
    int style, lineFlag;
    const char* why;
  } cases[] = {
      {{10, 10}, {60, 40}, lsLeftTopToRightBottom, 0, "down-right falls"},
      {{60, 40}, {10, 10}, lsLeftTopToRightBottom, 0, "up-left falls too"},
      {{10, 40}, {60, 10}, lsLeftBottomToRightTop, 1, "drawn from bottom-left to top-right rises"},
      {{60, 10}, {10, 40}, lsLeftBottomToRightTop, 1, "top-right to bottom-left rises"},
      {{10, 10}, {11, 60}, lsLeft, 2, "within a pixel of vertical"},
      {{10, 10}, {60, 11}, lsTop, 3, "within a pixel of horizontal"},
      {{10, 10}, {10, 60}, lsLeft, 2, "exactly vertical"},
      {{10, 11}, {11, 10}, lsTop, 3, "rising and tiny: the horizontal test comes first"},
      {{10, 10}, {11, 11}, lsLeft, 2, "falling and tiny: the vertical test comes first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TOALine line(nullptr);
    line.SetPoints(c.start, c.end);
    EXPECT_EQ(line.Style(), c.style);
    EXPECT_EQ(line.LineFlag(), c.lineFlag);
    EXPECT_EQ(line.PointFlag(), 1);
  }
}

TEST(Line, ChangeStyleMirrorsDiagonalsOnly) {
  TOALine line(nullptr);
  line.SetPoints({10, 40}, {60, 10});
  ASSERT_EQ(line.Style(), lsLeftBottomToRightTop);
  // The line runs between corners inset by half the pen (1 pixel).
  ASSERT_TRUE(Ink(line.DstBitmap(), 1, line.Height() - 2));  // rising: ink at bottom-left
  // The bitmap must be redrawn by this call itself, since no SetPoints follows before the ink is
  // sampled again.
  line.ChangeStyle();
  EXPECT_EQ(line.Style(), lsLeftTopToRightBottom);
  EXPECT_TRUE(Ink(line.DstBitmap(), 1, 1));  // now falling: ink at top-left
  EXPECT_FALSE(Ink(line.DstBitmap(), 1, line.Height() - 2));
  line.ChangeStyle();
  EXPECT_EQ(line.Style(), lsLeftBottomToRightTop);

  TOAHVLine hv(nullptr);
  hv.SetStyle(lsTop);
  hv.ChangeStyle();
  EXPECT_EQ(hv.Style(), lsTop);
}

TEST(Line, SlopedPlacementSizeAndHitArea) {
  TOALine line(nullptr);
  line.SetLineWidth(6);  // h = 3
  // cos θ = 0.8 and sin θ = 0.6, so 2.4 and 1.8 both round to 2. The 40 × 30 box grows by 2 each
  // way and starts half of that earlier, at 99.
  line.SetPoints({100, 100}, {140, 130});
  // θ = atan(30 / 40): Round(cos θ × 3) = 2, Round(sin θ × 3) = 2.
  EXPECT_EQ(line.BoundsRect(), QRect(99, 99, 42, 32));
  const QImage& img = line.DstBitmap();
  ASSERT_EQ(img.size(), QSize(42, 32));
  EXPECT_TRUE(Ink(img, 21, 16));  // the middle of the line
  EXPECT_FALSE(Ink(img, 40, 2));  // the empty corner
  EXPECT_TRUE(line.HitTest({120, 115}));
  // Measured square to the line, 7 pixels above is 7 × 0.8 = 5.6, outside the 3-pixel half pen, so
  // the hit area is wider than the ink. The last point below lies inside the bounds yet misses, so
  // the bounds alone do not decide.
  EXPECT_TRUE(line.HitTest({120, 108}));  // 7 pixels above the line's middle
  EXPECT_FALSE(line.HitTest({120, 100}));
  EXPECT_FALSE(line.HitTest({139, 101}));
}

TEST(Line, VerticalAndHorizontalControls) {
  TOAHVLine v(nullptr);
  v.SetStyle(lsLeft);
  v.SetLineWidth(4);
  v.SetPoints({50, 10}, {50, 90});
  EXPECT_EQ(v.LineFlag(), 2);
  // The pen is centred on x = 50, so the left edge is 50 - 4 / 2 = 48. The length, 90 - 10 = 80,
  // gets no extra for the pen.
  EXPECT_EQ(v.BoundsRect(), QRect(48, 10, 4, 80));
  EXPECT_TRUE(Ink(v.DstBitmap(), 3, 40));
  EXPECT_TRUE(v.HitTest({45, 50}));
  // Five pixels beyond the last column (51) and the last row (89) still hit; x = 58, seven beyond,
  // does not.
  EXPECT_TRUE(v.HitTest({56, 94}));
  EXPECT_FALSE(v.HitTest({58, 50}));

  TOAHVLine h(nullptr);
  h.SetStyle(lsTop);
  h.SetLineWidth(1);
  // The points run right to left, yet the bounds must start at the smaller x. A 1-pixel pen halves
  // to 0, so the top stays at 20.
  h.SetPoints({90, 20}, {10, 20});
  EXPECT_EQ(h.LineFlag(), 3);
  EXPECT_EQ(h.BoundsRect(), QRect(10, 20, 80, 1));
  EXPECT_TRUE(Ink(h.DstBitmap(), 0, 0));
  EXPECT_TRUE(Ink(h.DstBitmap(), 79, 0));
  EXPECT_TRUE(h.HitTest({50, 23}));
  EXPECT_FALSE(h.HitTest({50, 27}));
}

TEST(Line, HorizontalLineTurnedTwice) {
  TObjectList list;
  TOALine line(&list);
  TOAHVLine hv(&list);
  hv.SetStyle(lsTop);
  for (TOALineControl* l : {static_cast<TOALineControl*>(&line), static_cast<TOALineControl*>(&hv)}) {
    SCOPED_TRACE(l->Name().toStdString());
    l->SetPoints({10, 20}, {110, 20});
    l->SetAgFlag(1);
    l->SetAngle(90);
    // The middle is (60,20) and half the length is 50, so the upright line runs from 20 - 50 = -30
    // to 70. Negative positions are kept, not clamped.
    EXPECT_EQ(Start(*l), QPoint(60, -30));
    EXPECT_EQ(End(*l), QPoint(60, 70));
    EXPECT_EQ(l->Style(), lsLeft);
    EXPECT_EQ(l->LineFlag(), 2);
    EXPECT_DOUBLE_EQ(l->AbsStartY(), PixelsToMm(1.0, -30));
    EXPECT_DOUBLE_EQ(l->AbsEndX(), PixelsToMm(1.0, 60));
    l->SetAngle(180);
    // The original ends come back unswapped; a plain half turn of the points would put the start
    // at (110,20).
    EXPECT_EQ(Start(*l), QPoint(10, 20));
    EXPECT_EQ(End(*l), QPoint(110, 20));
    EXPECT_EQ(l->Style(), lsTop);
    EXPECT_EQ(l->LineFlag(), 3);
  }
}

TEST(Line, DiagonalTurnsClockwiseAboutItsMiddle) {
  TOALine line(nullptr);
  line.SetPoints({0, 0}, {20, 10});  // falling, middle (10, 5)
  line.SetAngle(90);
  // With y pointing down, a clockwise quarter turn maps an offset (x, y) from the middle to (-y,
  // x): the start's (-10,-5) becomes (5,-10), giving (15,-5).
  EXPECT_EQ(Start(line), QPoint(15, -5));
  EXPECT_EQ(End(line), QPoint(5, 15));
  EXPECT_EQ(line.Style(), lsLeftBottomToRightTop);
  line.SetAngle(180);  // half a turn: the same segment again
  EXPECT_EQ(Start(line), QPoint(0, 0));
  EXPECT_EQ(End(line), QPoint(20, 10));
  EXPECT_EQ(line.Style(), lsLeftTopToRightBottom);
}

TEST(Line, EndPointsKeepTheirMillimetresThroughZoom) {
  TOALine line(nullptr);
  line.SetAbsStartX(10.0);
  line.SetAbsStartY(5.0);
  line.SetAbsEndX(40.0);
  line.SetAbsEndY(25.0);
  EXPECT_EQ(Start(line), QPoint(38, 19));
  const QRect before = line.BoundsRect();
  line.SetZoom(6.0);
  // 10 mm at 96 pixels per inch and zoom 6 is 226.8, so 227. Scaling the already rounded 38 would
  // give 228, so pixels must be recomputed from the millimetres.
  EXPECT_EQ(Start(line), QPoint(227, 113));
  EXPECT_EQ(End(line), QPoint(907, 567));
  // The pen follows its 0.2 mm: 4.5 pixels rounds to 5 here, and 0.76 to 1 at zoom 1, not to the 2
  // a new TOALine starts with.
  EXPECT_EQ(line.LineWidth(), 5);
  line.SetZoom(1.0);
  EXPECT_EQ(line.LineWidth(), 1);
  EXPECT_EQ(Start(line), QPoint(38, 19));
  EXPECT_DOUBLE_EQ(line.AbsEndX(), 40.0);
  EXPECT_EQ(line.BoundsRect().topLeft(), before.topLeft() + QPoint(0, 0));
  // Setting a pixel end point stores its millimetres rounded to three decimals.
  line.SetEndX(100);
  EXPECT_DOUBLE_EQ(line.AbsEndX(), 26.458);
}

TEST(Line, PrintRenderingIsOneBit) {
  TOALine line(nullptr);
  line.SetPen(QPen(QColor(200, 0, 0)));
  line.SetLineWidth(8);
  line.SetPoints({0, 0}, {60, 60});
  line.SetScreenPrn(1);
  int black = 0, other = 0;
  for (int y = 0; y < line.Height(); ++y)
    for (int x = 0; x < line.Width(); ++x) {
      const QRgb p = line.DstBitmap().pixel(x, y) & 0xFFFFFF;
      black += p == 0;
      // A pixel left in the red pen colour, or a blended edge pixel, would be counted here.
      other += p != 0 && p != 0xFFFFFF;
    }
  EXPECT_EQ(other, 0);
  EXPECT_GT(black, 0);
}

}  // namespace
}  // namespace stikora
