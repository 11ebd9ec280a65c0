#include <gtest/gtest.h>

#include "TestObjects.h"
#include "objects/Units.h"

namespace stikora {
namespace {

using test::TSolidBox;

TEST(Control, NewObjectDefaults) {
  TObjectList list;
  TSolidBox box(&list);
  EXPECT_EQ(box.Width(), 40);
  EXPECT_EQ(box.Height(), 40);
  EXPECT_DOUBLE_EQ(box.Zoom(), 1.0);
  EXPECT_EQ(box.ObjBitMode(), 1);
  EXPECT_EQ(box.PaintFlag(), 0);
  EXPECT_EQ(box.BackgroundPaint(), 0);
  EXPECT_EQ(box.SizeHandlePos(), QStringList{QStringLiteral("1")});
  EXPECT_TRUE(box.DstBitmap().isNull());  // nothing rendered yet
  for (auto b : box.ObjFlags()) EXPECT_EQ(b, 0);
}

TEST(Control, VirReadPrWritesOneFlagByte) {
  TSolidBox box(nullptr);
  struct Step {
    int code;
    std::array<std::uint8_t, 5> flags;
  } steps[] = {
      {1, {1, 0, 0, 0, 0}},   // do-not-print on
      {0, {0, 0, 0, 0, 0}},   // and off
      {37, {0, 0, 0, 7, 0}},  // byte 3 := 7
      {49, {0, 0, 0, 7, 9}},
      {50, {0, 0, 0, 7, 9}},  // index 5 is out of range
      {99, {0, 0, 0, 7, 9}},
      {-1, {0, 0, 0, 7, 9}},  // negative codes change nothing
      {-11, {0, 0, 0, 7, 9}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.code);
    box.SetVirReadPr(s.code);
    EXPECT_EQ(box.ObjFlags(), s.flags);
    EXPECT_EQ(box.VirReadPr(), 0);
  }
  box.SetVirReadPr(1);
  EXPECT_TRUE(box.DoNotPrint());
}

TEST(Control, UniqueNamesReuseTheSmallestFreeNumber) {
  TObjectList list;
  TOAControl* t1 = list.Add(std::make_unique<TSolidBox>(&list, osText, QStringLiteral("Text")));
  TOAControl* t2 = list.Add(std::make_unique<TSolidBox>(&list, osText, QStringLiteral("Text")));
  TOAControl* r1 = list.Add(std::make_unique<TSolidBox>(&list, osRectangle, QStringLiteral("Rectangle")));
  EXPECT_EQ(t1->Name(), "Text1");
  EXPECT_EQ(t2->Name(), "Text2");
  EXPECT_EQ(r1->Name(), "Rectangle1");
  list.Take(t1);
  TOAControl* again = list.Add(std::make_unique<TSolidBox>(&list, osText, QStringLiteral("Text")));
  EXPECT_EQ(again->Name(), "Text1");
  TOAControl* third = list.Add(std::make_unique<TSolidBox>(&list, osText, QStringLiteral("Text")));
  EXPECT_EQ(third->Name(), "Text3");
  // Lookups ignore case, as component names do.
  EXPECT_EQ(list.FindComponent(QStringLiteral("TEXT2")), t2);
}

TEST(Control, VirLeftToAbsLeftAndBackMovesNothing) {
  TSolidBox box(nullptr);
  for (double zoom : {1.0, 1.37, 2.0, 6.0}) {
    box.SetZoom(zoom);
    for (int px : {0, 1, 37, 221, 999}) {
      box.SetVirLeft(px);
      const double mm = box.AbsLeft();
      EXPECT_DOUBLE_EQ(mm, PixelsToMm(zoom, px));
      box.SetAbsLeft(mm + 1);  // move away, then back to the read value
      box.SetAbsLeft(mm);
      EXPECT_EQ(box.VirLeft(), px) << "zoom " << zoom;
      EXPECT_EQ(box.Left(), px);
    }
  }
}

TEST(Control, ZoomRoundTripRestoresEveryPixelValue) {
  TObjectList list;
  std::vector<TSolidBox*> boxes;
  const double mm[][4] = {{0, 0, 1, 1}, {3.3, 7.777, 12.5, 0.4}, {79.999, 59.001, 0.13, 33.3}, {12.345, 6.789, 10, 20}};
  for (const auto& g : mm) {
    auto* b = static_cast<TSolidBox*>(list.Add(std::make_unique<TSolidBox>(&list)));
    b->SetAbsLeft(g[0]);
    b->SetAbsTop(g[1]);
    b->SetAbsWidth(g[2]);
    b->SetAbsHeight(g[3]);
    boxes.push_back(b);
  }
  std::vector<QRect> before;
  for (auto* b : boxes) before.push_back(QRect(b->VirLeft(), b->VirTop(), b->VirWidth(), b->VirHeight()));
  for (double z : {6.0, 0.5, 1.37, 1.0}) {
    for (auto* b : boxes) b->SetZoom(z);
  }
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(QRect(boxes[i]->VirLeft(), boxes[i]->VirTop(), boxes[i]->VirWidth(), boxes[i]->VirHeight()), before[i]);
    EXPECT_EQ(boxes[i]->BoundsRect(), before[i]);
    EXPECT_DOUBLE_EQ(boxes[i]->AbsLeft(), mm[i][0]);
    EXPECT_DOUBLE_EQ(boxes[i]->AbsHeight(), mm[i][3]);
  }
}

TEST(Control, ZoomRecomputesPixelsFromMillimetres) {
  TSolidBox box(nullptr);
  box.SetAbsLeft(10);   // 100 tenths → 37.8 px → 38
  box.SetAbsWidth(25.4);
  EXPECT_EQ(box.VirLeft(), 38);
  EXPECT_EQ(box.VirWidth(), 96);
  const int rendersBefore = box.renders;
  box.SetZoom(2.0);
  EXPECT_EQ(box.VirLeft(), 76);  // 75.59 → 76, not 2 × 38 rounded from pixels
  EXPECT_EQ(box.VirWidth(), 192);
  EXPECT_EQ(box.DstBitmap().width(), 192);
  EXPECT_GT(box.renders, rendersBefore);
  box.SetZoom(2.0);  // same factor: nothing happens
  EXPECT_EQ(box.VirLeft(), 76);
}

// Base rule of objects without millimetre geometry: pixels scale by new / old.
class TPixelOnly : public TOAControl {
 public:
  TPixelOnly() : TOAControl(nullptr, osText, QStringLiteral("P")) {}
  void ApplyAngle() override { ++applied; }
  int applied = 0;
};

TEST(Control, BaseZoomScalesPixelGeometryAndAngleCallsApplyAngleOnChange) {
  TPixelOnly obj;
  obj.SetBounds(5, 7, 41, 3);
  obj.SetZoom(1.5);
  EXPECT_EQ(obj.BoundsRect(), QRect(8, 10, 62, 4));  // 7.5→8, 10.5→10, 61.5→62, 4.5→4
  obj.SetAngle(90);
  obj.SetAngle(90);
  EXPECT_EQ(obj.applied, 1);
  EXPECT_EQ(obj.Angle(), 90);
}

TEST(Control, ChangesReportTheAffectedRectangles) {
  TObjectList list;
  test::TInvalidateLog log;
  log.Attach(list);
  auto* box = static_cast<TSolidBox*>(list.Add(std::make_unique<TSolidBox>(&list)));
  log.rects.clear();
  box->SetVirLeft(100);
  ASSERT_GE(log.rects.size(), 2u);
  EXPECT_TRUE(log.rects.front().contains(QPoint(0, 0)));          // old place
  EXPECT_TRUE(log.rects.back().contains(QPoint(100, 0)));         // new place
  log.rects.clear();
  box->SetPaintFlag(1);
  EXPECT_EQ(log.rects.size(), 1u);
}

}  // namespace
}  // namespace stikora
