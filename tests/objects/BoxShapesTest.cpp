// Rectangles, ellipses and inverse areas: rendering, hit areas, zoom and turning.
#include <gtest/gtest.h>

#include "objects/OAEllipse.h"
#include "objects/OAInvertArea.h"
#include "objects/OARectangle.h"
#include "objects/ObjectList.h"
#include "objects/WorkspaceCanvas.h"

namespace stikora {
namespace {

bool Ink(const QImage& img, int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; }

int InkCount(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += Ink(img, x, y);
  return n;
}

template <typename Shape>
Shape* PlaceBox(TObjectList& list, QRect box, int lineWidth, int fill) {
  auto* s = static_cast<Shape*>(list.Add(std::make_unique<Shape>(&list)));
  s->SetVirLeft(box.left());
  s->SetVirTop(box.top());
  s->SetVirWidth(box.width());
  s->SetVirHeight(box.height());
  s->SetLineWidth(lineWidth);
  s->SetFill(fill);
  return s;
}

TEST(Rectangle, DefaultsAndNames) {
  TObjectList list;
  auto* r = PlaceBox<TOARectangle>(list, QRect(0, 0, 1, 1), 3, 0);
  EXPECT_EQ(r->Name(), "Rectangle1");
  EXPECT_EQ(TOARectangle(&list).Name(), "Rectangle2");
  EXPECT_EQ(r->ObjStyle(), osRectangle);
  TOARectangle fresh(nullptr);
  EXPECT_EQ(fresh.LineWidth(), 3);
  EXPECT_DOUBLE_EQ(fresh.MMLineWidth(), 0.2);
  EXPECT_EQ(fresh.Fill(), 0);
  EXPECT_EQ(fresh.Color(), QColor(Qt::black));
  // A 1 × 1 box cannot hold a 3-pixel frame: the box grows to the pen width.
  EXPECT_EQ(fresh.Width(), 3);
  EXPECT_EQ(fresh.VirHeight(), 3);
}

TEST(Rectangle, FrameOrSolidBlock) {
  struct Case {
    QSize size;
    int lineWidth;
    bool solid;
    const char* why;
  } cases[] = {
      {{10, 10}, 6, true, "2 × 6 is not less than 10"},
      {{10, 10}, 5, true, "2 × 5 equals 10"},
      {{11, 11}, 5, false, "2 × 5 is less than 11"},
      {{40, 8}, 4, true, "the height decides"},
      {{40, 30}, 3, false, "an ordinary frame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TObjectList list;
    auto* r = PlaceBox<TOARectangle>(list, QRect(QPoint(5, 5), c.size), c.lineWidth, 0);
    const QImage& img = r->DstBitmap();
    ASSERT_EQ(img.size(), c.size);
    const int w = c.size.width(), h = c.size.height(), lw = c.lineWidth;
    EXPECT_EQ(InkCount(img), c.solid ? w * h : w * h - (w - 2 * lw) * (h - 2 * lw));
    EXPECT_TRUE(Ink(img, lw - 1, h / 2));
    EXPECT_EQ(Ink(img, lw, h / 2), c.solid);
  }
}

TEST(Rectangle, FilledRectangleIsInkThroughout) {
  TObjectList list;
  auto* r = PlaceBox<TOARectangle>(list, QRect(0, 0, 30, 20), 2, 1);
  EXPECT_EQ(r->FillInter(), 1);
  EXPECT_EQ(InkCount(r->DstBitmap()), 30 * 20);
  r->SetFill(0);
  EXPECT_EQ(r->FillInter(), 0);
  EXPECT_FALSE(Ink(r->DstBitmap(), 15, 10));
}

// A rectangle at (100, 100) of 40 × 30 pixels with a 3-pixel pen.
TEST(Rectangle, HollowAndFilledHitAreas) {
  struct Probe {
    QPoint at;
    bool hollowHit;
    bool filledHit;
    const char* where;
  } probes[] = {
      {{97, 115}, true, false, "3 pixels left of the outline"},
      {{142, 115}, true, false, "3 pixels right of the outline"},
      {{120, 97}, true, false, "3 pixels above"},
      {{120, 132}, true, false, "3 pixels below"},
      {{120, 115}, false, true, "the middle"},
      {{101, 101}, true, true, "on the frame"},
      {{94, 115}, false, false, "6 pixels left: beyond the tolerance"},
      {{120, 140}, false, false, "10 pixels below"},
  };
  for (int fill : {0, 1}) {
    TObjectList list;
    auto* r = PlaceBox<TOARectangle>(list, QRect(100, 100, 40, 30), 3, fill);
    EXPECT_EQ(r->Area().rows.size(), 30u + 15u);
    for (const Probe& p : probes) {
      SCOPED_TRACE(p.where);
      EXPECT_EQ(r->HitTest(p.at), fill ? p.filledHit : p.hollowHit) << "fill " << fill;
    }
  }
}

TEST(Rectangle, HitAreaRowsAreLaidOutWithMargins) {
  const PsRec area = RectangleHitArea(40, 30, 3, false);
  ASSERT_EQ(area.rows.size(), 45u);
  const PsRow full = PsRow::Span(-5, 45);
  auto same = [](const PsRow& a, const PsRow& b) {
    return a.start1 == b.start1 && a.end1 == b.end1 && a.start2 == b.start2 && a.end2 == b.end2;
  };
  EXPECT_TRUE(same(area.rows[0], full));    // margin above
  EXPECT_TRUE(same(area.rows[12], full));   // top band: object row 7 = LineWidth + 4
  EXPECT_TRUE(same(area.rows[13], PsRow::TwoSpans(-5, 8, 32, 45)));
  EXPECT_TRUE(same(area.rows[26], PsRow::TwoSpans(-5, 8, 32, 45)));  // row 21
  EXPECT_TRUE(same(area.rows[27], full));   // bottom band from 30 - 3 - 5 = 22
  EXPECT_TRUE(same(area.rows[39], full));   // 5 rows below the object
  EXPECT_TRUE(area.rows[40].Empty());
}

TEST(Shapes, LineWidthFollowsMillimetresAtEachZoom) {
  struct Step {
    double zoom;
    int lineWidth;
  } steps[] = {{6.0, 5}, {1.0, 1}, {0.5, 1}, {2.0, 2}};
  TObjectList list;
  auto* r = PlaceBox<TOARectangle>(list, QRect(10, 10, 40, 40), 3, 0);
  auto* e = PlaceBox<TOAEllipse>(list, QRect(10, 10, 40, 40), 2, 0);
  r->SetMMLineWidth(0.2);
  EXPECT_EQ(r->LineWidth(), 3);  // the millimetre width alone changes nothing
  for (const Step& s : steps) {
    SCOPED_TRACE(s.zoom);
    r->SetZoom(s.zoom);
    e->SetZoom(s.zoom);
    EXPECT_EQ(r->LineWidth(), s.lineWidth);
    EXPECT_EQ(e->LineWidth(), s.lineWidth);
  }
  // The box comes back to the same pixels after the round trip.
  r->SetZoom(1.0);
  EXPECT_EQ(r->BoundsRect(), QRect(10, 10, 40, 40));
}

TEST(Shapes, AngleTurnsTheBoxOnlyForRotateCommands) {
  TObjectList list;
  auto* r = PlaceBox<TOARectangle>(list, QRect(100, 100, 60, 20), 3, 0);
  const double absW = r->AbsWidth(), absH = r->AbsHeight();
  // Loading a rotated rectangle: the stored box stays.
  r->SetAngle(90);
  EXPECT_EQ(r->Angle(), 90);
  EXPECT_EQ(r->BoundsRect(), QRect(100, 100, 60, 20));
  // A rotate command: the box swaps about its centre (130, 110).
  r->SetAgFlag(1);
  r->SetAngle(180);
  EXPECT_EQ(r->BoundsRect(), QRect(120, 80, 20, 60));
  EXPECT_DOUBLE_EQ(r->AbsWidth(), absH);
  EXPECT_DOUBLE_EQ(r->AbsHeight(), absW);
  EXPECT_EQ(r->DstBitmap().size(), QSize(20, 60));
  r->SetAngle(180);  // same angle: nothing happens
  EXPECT_EQ(r->BoundsRect(), QRect(120, 80, 20, 60));
  r->SetAngle(270);
  EXPECT_EQ(r->BoundsRect(), QRect(100, 100, 60, 20));
}

TEST(Shapes, AbsFlagSnapsMillimetresToThePixelBox) {
  TObjectList list;
  TOAEllipse e(&list);
  e.SetAbsLeft(10.0);  // 37.795 pixels: not on the pixel grid
  EXPECT_DOUBLE_EQ(e.AbsLeft(), 10.0);
  e.SetAbsFlag(1);
  e.SetLineWidth(3);
  EXPECT_EQ(e.VirLeft(), 38);
  EXPECT_DOUBLE_EQ(e.AbsLeft(), 10.054);  // 38 pixels in millimetres
}

TEST(Ellipse, DefaultsRingAndFill) {
  TObjectList list;
  TOAEllipse fresh(&list);
  EXPECT_EQ(fresh.Name(), "Ellipse1");
  EXPECT_EQ(fresh.BoundsRect().size(), QSize(100, 100));
  EXPECT_EQ(fresh.LineWidth(), 2);
  EXPECT_EQ(fresh.Brush().style(), Qt::NoBrush);

  auto* e = PlaceBox<TOAEllipse>(list, QRect(50, 50, 60, 40), 4, 0);
  e->SetColor(Qt::blue);
  EXPECT_EQ(e->EllipseColor(), QColor(Qt::blue));
  const QImage& img = e->DstBitmap();
  ASSERT_EQ(img.size(), QSize(60, 40));
  EXPECT_FALSE(Ink(img, 0, 0));     // corners lie outside the ellipse
  EXPECT_TRUE(Ink(img, 1, 20));     // left end of the ring
  EXPECT_TRUE(Ink(img, 30, 38));    // bottom of the ring
  EXPECT_FALSE(Ink(img, 30, 20));   // hollow inside
  EXPECT_FALSE(Ink(img, 5, 20));    // just inside the 4-pixel ring
  EXPECT_EQ(img.pixelColor(2, 20), QColor(Qt::blue));
  e->SetFill(1);
  EXPECT_TRUE(Ink(e->DstBitmap(), 30, 20));
  EXPECT_EQ(e->PrnArea().rows.size(), 41u);
}

TEST(Ellipse, HitAreaIsTheRingWidenedBothWays) {
  struct Probe {
    QPoint at;  // relative to the box at (50, 50), 60 × 40
    bool hollowHit;
    bool filledHit;
    const char* where;
  } probes[] = {
      {{-3, 20}, true, false, "3 pixels left of the ring"},
      {{3, 20}, true, true, "inside the 4-pixel ring"},
      {{6, 20}, true, true, "3 pixels inside the ring's inner edge at 4"},
      {{11, 20}, false, true, "8 pixels inside the ring"},
      {{30, 20}, false, true, "the middle"},
      {{30, 43}, true, false, "3 pixels below"},
      {{-3, -3}, false, false, "beside the corner: the ellipse does not reach it"},
      {{-8, 20}, false, false, "8 pixels left"},
  };
  for (int fill : {0, 1}) {
    TObjectList list;
    auto* e = PlaceBox<TOAEllipse>(list, QRect(50, 50, 60, 40), 4, fill);
    EXPECT_EQ(e->Area().rows.size(), 55u);
    for (const Probe& p : probes) {
      SCOPED_TRACE(p.where);
      EXPECT_EQ(e->HitTest(p.at + QPoint(50, 50)), fill ? p.filledHit : p.hollowHit) << "fill " << fill;
    }
  }
}

TEST(Shapes, PrintRenderingDithersColoursAndKeepsBlackSolid) {
  TObjectList list;
  auto* black = PlaceBox<TOARectangle>(list, QRect(0, 0, 32, 32), 1, 1);
  auto* grey = PlaceBox<TOARectangle>(list, QRect(0, 0, 32, 32), 1, 1);
  auto* ellipse = PlaceBox<TOAEllipse>(list, QRect(0, 0, 32, 32), 1, 1);
  grey->SetColor(QColor(128, 128, 128));
  ellipse->SetColor(QColor(128, 128, 128));
  for (auto* s : std::initializer_list<TOAFramedShape*>{black, grey, ellipse}) s->SetScreenPrn(1);
  EXPECT_EQ(InkCount(black->DstBitmap()), 32 * 32);
  // Luminance 128 against the 16 × 16 matrix: half the dots print.
  EXPECT_EQ(InkCount(grey->DstBitmap()), 32 * 32 / 2);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const QRgb p = grey->DstBitmap().pixel(x, y) & 0xFFFFFF;
      ASSERT_TRUE(p == 0 || p == 0xFFFFFF);
    }
  // Outside the disc nothing is printed.
  EXPECT_FALSE(Ink(ellipse->DstBitmap(), 0, 0));
  EXPECT_GT(InkCount(ellipse->DstBitmap()), 300);
  grey->SetScreenPrn(0);
  EXPECT_EQ(grey->DstBitmap().pixelColor(16, 16), QColor(128, 128, 128));
}

TEST(InvertArea, DefaultsHitAreaAndInvertedPainting) {
  TObjectList list;
  auto* a = static_cast<TOAInvertArea*>(list.Add(std::make_unique<TOAInvertArea>(&list)));
  EXPECT_EQ(a->Name(), "InvertArea1");
  EXPECT_EQ(a->ObjStyle(), osInvertArea);
  EXPECT_EQ(a->ObjBitMode(), 3);
  EXPECT_EQ(a->AbsFlag(), 0);
  EXPECT_EQ(a->BoundsRect(), QRect(0, 0, 5, 5));
  a->SetVirLeft(10);
  a->SetVirTop(10);
  a->SetVirWidth(20);
  a->SetVirHeight(10);
  EXPECT_EQ(a->Area().rows.size(), 25u);
  EXPECT_TRUE(a->HitTest({7, 7}));
  EXPECT_TRUE(a->HitTest({20, 15}));
  EXPECT_TRUE(a->HitTest({34, 24}));
  EXPECT_FALSE(a->HitTest({36, 15}));

  TWorkspaceCanvas canvas;
  canvas.Reset(QSize(40, 40), Qt::white);
  canvas.SetOverlapMode(0);
  canvas.Painter().fillRect(0, 0, 20, 40, Qt::black);
  a->Paint(canvas);
  canvas.End();
  EXPECT_EQ(canvas.Image().pixel(15, 15) & 0xFFFFFF, 0xFFFFFFu);  // black under it shows white
  EXPECT_EQ(canvas.Image().pixel(25, 15) & 0xFFFFFF, 0x000000u);  // white under it shows black
  EXPECT_EQ(canvas.Image().pixel(25, 35) & 0xFFFFFF, 0xFFFFFFu);  // outside: untouched
}

}  // namespace
}  // namespace stikora
