#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "objects/OAText.h"
#include "objects/ObjectList.h"
#include "objects/ScreenPpi.h"
#include "objects/Units.h"
#include "TextTestSupport.h"

namespace stikora {
namespace {

using test::InkBounds;
using test::InkCount;

TEST(TextObject, NewTextDefaults) {
  TObjectList list;
  auto* t = static_cast<TOAText*>(list.Add(std::make_unique<TOAText>(&list)));
  EXPECT_EQ(t->Name(), "Text1");
  EXPECT_EQ(t->Text(), "Text1");  // a new text shows its own name
  EXPECT_EQ(t->ObjStyle(), osText);
  EXPECT_EQ(t->ObjBitMode(), 0);
  EXPECT_EQ(t->PrnDPI(), 203);
  EXPECT_EQ(t->UsePrnFont(), 0);
  EXPECT_EQ(t->PrnFontIdx(), 1);
  EXPECT_EQ(t->PrnFntZoomX(), 1);
  EXPECT_EQ(t->PrnFntZoomY(), 1);
  EXPECT_EQ(t->TextFontSize(), 10);
  EXPECT_EQ(t->FontSizePt(), 10);
  EXPECT_EQ(t->TextWidthRate(), 100);
  EXPECT_EQ(t->TextAlign(), 0);
  EXPECT_EQ(t->TextFont().FaceName, "Arial");
  EXPECT_FALSE(t->DstBitmap().isNull());
  EXPECT_GT(InkCount(t->DstBitmap()), 0);
  EXPECT_EQ(t->Width(), t->DstBitmap().width());
  EXPECT_EQ(t->Height(), t->DstBitmap().height());
}

TEST(TextObject, PointSizeToPixelsFollowsTheZoom) {
  TOAText t(nullptr);
  t.SetFontSizePt(10);
  EXPECT_EQ(t.TextFontSize(), 13);
  t.SetZoom(2.0);
  EXPECT_EQ(t.TextFontSize(), 27);  // 26.67 rounded
  t.SetFontSizePt(10);
  EXPECT_EQ(t.TextFontSize(), 27);
  t.SetTextFontSize(40);
  EXPECT_EQ(t.FontSizePt(), 15);  // 40 × 30 / 8 / 10
  t.SetZoom(1.0);
  EXPECT_EQ(t.TextFontSize(), 20);
}

TEST(TextObject, LinesAtCrLf) {
  TOAText one(nullptr), two(nullptr), trailing(nullptr);
  one.SetText(QStringLiteral("AB"));
  two.SetText(QStringLiteral("AB\r\nC"));
  trailing.SetText(QStringLiteral("AB\r\n"));
  // One extra white row comes from the rotation step.
  const int line = one.Height() - 1;
  EXPECT_EQ(two.Height() - 1, 2 * line);
  EXPECT_EQ(trailing.Height(), one.Height());
  EXPECT_EQ(trailing.Width(), one.Width());
  two.SetTextLineExtra(5);
  EXPECT_EQ(two.Height() - 1, 2 * line + 5);
}

TEST(TextObject, TurningKeepsTheCentre) {
  TOAText t(nullptr);
  t.SetText(QStringLiteral("Centre rule"));
  t.SetVirLeft(200);
  t.SetVirTop(150);
  const QPointF centre = QRectF(t.BoundsRect()).center();
  const int w0 = t.Width(), h0 = t.Height();
  for (int angle : {90, 180, 270, 0}) {
    SCOPED_TRACE(angle);
    t.SetAngle(angle);
    if (angle == 90 || angle == 270) {
      EXPECT_EQ(t.Width(), h0 - 1);  // the extra white row turns with the rest...
      EXPECT_EQ(t.Height(), w0 + 1);  // ...and a new one is added at the bottom
    }
    const QPointF now = QRectF(t.BoundsRect()).center();
    EXPECT_LE(std::abs(now.x() - centre.x()), 1.0);
    EXPECT_LE(std::abs(now.y() - centre.y()), 1.0);
    EXPECT_EQ(t.VirLeft(), t.Left());
    EXPECT_DOUBLE_EQ(t.AbsLeft(), PixelsToMm(1.0, t.Left()));
  }
  // Straight from 0 to 180 the centre stays too.
  t.SetAngle(180);
  EXPECT_LE(std::abs(QRectF(t.BoundsRect()).center().x() - centre.x()), 1.0);
}

TEST(TextObject, DragRefitsHeightAndWidth) {
  TOAText t(nullptr);
  t.SetText(QStringLiteral("Drag me"));
  t.SetLineDragWidth(150);
  t.SetDragText(1);
  t.SetDragHeight(40);
  EXPECT_EQ(t.DragText(), 0);
  EXPECT_LE(std::abs(t.FontHeight() - 40), 1);
  EXPECT_EQ(t.FontSizePt(), static_cast<int>(std::lrint(t.TextFontSize() * 30 / 4.0 / 10)));
  EXPECT_NE(t.TextWidthRate(), 100);
  EXPECT_LE(std::abs(t.Width() - 150), 3);  // width rate rounding only
}

TEST(TextObject, DragStopsAtThreeHundredPoints) {
  for (double zoom : {1.0, 2.0}) {
    SCOPED_TRACE(zoom);
    TOAText t(nullptr);
    t.SetZoom(zoom);
    t.SetText(QStringLiteral("X"));
    t.SetLineDragWidth(200);
    t.SetDragText(1);
    t.SetDragHeight(static_cast<int>(700 * zoom));
    EXPECT_EQ(t.FontSizePt(), 300);
    EXPECT_EQ(t.TextFontSize(), static_cast<int>(std::lrint(zoom * 400)));
  }
}

TEST(TextObject, WidthRateWhileDraggingIsIgnored) {
  TOAText t(nullptr);
  t.SetDragText(1);
  t.SetTextWidthRate(50);
  EXPECT_EQ(t.TextWidthRate(), 100);
}

// The printed width of every line is its width at 100 % zoom converted to dots, whatever the
// font or width rate: the per-character spreading makes the advances add up exactly.
TEST(TextObject, PrintAdvancesMatchTheScreenWidth) {
  const char* faces[] = {"Arial", "Times New Roman", "Courier New", "宋体"};
  for (const char* face : faces) {
    for (int rate : {50, 100, 173}) {
      for (int dpi : {203, 300}) {
        SCOPED_TRACE(std::string(face) + " rate " + std::to_string(rate) + " dpi " + std::to_string(dpi));
        TTextRenderParams p;
        p.Text = QStringLiteral("Label 123 文本 Wide");
        p.Font.FaceName = QString::fromUtf8(face);
        p.FontSizePt = 11;
        p.TextWidthRate = rate;
        p.ForPrint = true;
        p.PrnDPI = dpi;
        const TTextLayout lay = LayoutOutlineText(p);
        ASSERT_EQ(lay.Lines.size(), 1u);
        const auto& adv = lay.Lines[0].Advances;
        const int sum = std::accumulate(adv.begin(), adv.end(), 0);
        EXPECT_LE(std::abs(sum - lay.StrDotLen * dpi / double(ScreenPpi())), 1.0);
        // The rendered glyphs stay inside the laid-out width.
        const TTextRenderResult r = RenderOutlineText(p);
        EXPECT_EQ(r.Image.width(), lay.Lines[0].Width);
        EXPECT_GE(InkBounds(r.Image).right(), lay.Lines[0].Width * 8 / 10);
      }
    }
  }
}

TEST(TextObject, ScreenWidthFollowsZoomAndRate) {
  for (double zoom : {1.0, 1.5, 2.0, 6.0}) {
    for (int rate : {60, 100, 150}) {
      SCOPED_TRACE(zoom * 1000 + rate);
      TTextRenderParams natural;
      natural.Text = QStringLiteral("Width 42");
      natural.TextFontSize = 13;
      const int naturalWidth = LayoutOutlineText(natural).Lines[0].Width;
      TTextRenderParams p = natural;
      p.Zoom = zoom;
      p.TextFontSize = static_cast<int>(std::lrint(zoom * 40 / 3));
      p.TextWidthRate = rate;
      const int expected = static_cast<int>(std::lrint(std::lrint(naturalWidth * zoom) * rate / 100.0));
      EXPECT_EQ(LayoutOutlineText(p).Lines[0].Width, expected);
    }
  }
}

TEST(TextObject, CharacterSpacingOnScreenAndInPrint) {
  TTextRenderParams p;
  p.Text = QStringLiteral("ABCDE");
  const int plain = LayoutOutlineText(p).Lines[0].Width;
  p.TextCharExtra = 3;
  EXPECT_EQ(LayoutOutlineText(p).Lines[0].Width, plain + 4 * 3);
  p.Zoom = 2.0;
  p.TextFontSize = 27;
  const int zoomedPlain = static_cast<int>(std::lrint(plain * 2.0));
  EXPECT_EQ(LayoutOutlineText(p).Lines[0].Width, zoomedPlain + 4 * 6);
  p.ForPrint = true;
  p.PrnDPI = 300;
  const TTextLayout lay = LayoutOutlineText(p);
  const auto& gaps = lay.Lines[0].Gaps;
  EXPECT_EQ(std::accumulate(gaps.begin(), gaps.end(), 0), static_cast<int>(std::lrint(4 * 3 * 300 / 96.0)));
}

TEST(TextObject, ParagraphWrapsIntoTheBoxAndRecordsRows) {
  TOAText t(nullptr);
  t.SetText(QStringLiteral("Supercalifragilistic word"));
  t.SetTextAlign(1);
  t.SetDragWidth(60);
  EXPECT_EQ(t.Width(), 60);
  const TPrnStrRecord& rows = t.MultiPrnStr();
  ASSERT_GE(rows.Count, 3);
  EXPECT_EQ(rows.Lines.size(), rows.Count);
  // The long word is broken inside itself; the rows put together give the text back.
  EXPECT_TRUE(QStringLiteral("Supercalifragilistic").startsWith(rows.Lines[0]));
  EXPECT_EQ(rows.Lines.join(QString()), QStringLiteral("Supercalifragilistic word"));
  EXPECT_EQ(t.OrgDragWidth(), 60);
  EXPECT_EQ(t.PrevTextAlign(), 0);
}

TEST(TextObject, ParagraphAlignment) {
  auto inkOf = [](int align) {
    TOAText t(nullptr);
    t.SetText(QStringLiteral("ab"));
    t.SetDragWidth(200);
    t.SetTextAlign(align);
    return InkBounds(t.DstBitmap());
  };
  const QRect left = inkOf(1), centre = inkOf(2), right = inkOf(3), spread = inkOf(4);
  EXPECT_LT(left.left(), 4);
  EXPECT_GT(right.right(), 190);
  EXPECT_NEAR(centre.center().x(), 100, 6);
  EXPECT_LT(spread.left(), 4);
  EXPECT_GT(spread.right(), 190);
}

TEST(TextObject, InvertOutlineAndPrintRendering) {
  TOAText t(nullptr);
  t.SetText(QStringLiteral("Hello"));
  t.SetFontSizePt(24);
  const int filled = InkCount(t.DstBitmap());
  t.SetOutlineTextout(1);
  const int outlined = InkCount(t.DstBitmap());
  EXPECT_GT(outlined, 0);
  EXPECT_LT(outlined, filled);
  t.SetOutlineTextout(0);
  t.SetInvert(true);
  const QImage inv = t.DstBitmap().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(inv.pixel(0, 0), qRgb(0, 0, 0));  // white on black
  t.SetInvert(false);
  t.SetScreenPrn(1);
  t.SetBkColor(QColor(200, 0, 0));  // red ink prints black
  ASSERT_EQ(t.MonoBitmap().format(), QImage::Format_Mono);
  EXPECT_EQ(t.MonoBitmap().size(), t.DstBitmap().size());
  const QImage dst = t.DstBitmap().convertToFormat(QImage::Format_RGB32);
  int other = 0;
  for (int y = 0; y < dst.height(); ++y)
    for (int x = 0; x < dst.width(); ++x)
      other += dst.pixel(x, y) != qRgb(0, 0, 0) && dst.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_EQ(other, 0);
  EXPECT_GT(InkCount(dst), 0);
}

TEST(TextObject, HandDrawnUnderlineOfTheLishuFace) {
  TOAText t(nullptr);
  t.SetText(QStringLiteral("隶书 ab"));
  TTextFont f;
  f.FaceName = QStringLiteral("隶书");
  f.Style = fsUnderline;
  t.SetFontSizePt(30);
  t.SetTextFont(f);
  const QImage img = t.DstBitmap();
  // Across the whole bitmap, centred two pixels above the bottom of the text (the very last
  // row is the white row the rotation adds).
  const int y = img.height() - 1 - 3;
  EXPECT_EQ(InkCount(img, QRect(0, y, img.width(), 1)), img.width());
}

TEST(TextObject, ArcTextFillsItsSquare) {
  TOAText t(nullptr);
  t.SetText(QStringLiteral("ROUND TEXT"));
  t.SetDragWidth(160);
  t.SetRoundText(1);
  EXPECT_EQ(t.Width(), 160);
  EXPECT_EQ(t.Height(), 161);
  const QImage img = t.DstBitmap();
  // The run is centred on the top of the circle.
  EXPECT_GT(InkCount(img, QRect(0, 0, 160, 60)), InkCount(img, QRect(0, 100, 160, 60)));
  const int topLeft = InkCount(img, QRect(0, 0, 80, 80)), topRight = InkCount(img, QRect(80, 0, 80, 80));
  EXPECT_GT(topLeft, 0);
  EXPECT_GT(topRight, 0);
  t.SetRoundText(0);
  t.SetDragHeight(90);
  t.SetAllRoundText(1);
  EXPECT_EQ(t.Width(), 160);
  EXPECT_EQ(t.Height(), 91);
  EXPECT_GT(InkCount(t.DstBitmap()), 0);
}

TEST(TextObject, MeasuringState) {
  TOAText t(nullptr);
  t.SetText(QStringLiteral("Measure"));
  t.SetTextFontSize(20);
  t.SetTextCharExtra(2);
  t.SetTextFlag(1);
  t.Refresh();
  EXPECT_EQ(t.TextFlag(), 2);
  EXPECT_GT(t.TextOrgWidth(), 0);
  EXPECT_EQ(t.FontWidth(), 10);
  EXPECT_EQ(t.Width(), t.TextOrgWidth() + 6 * 2);
  t.SetTextFlag(3);
  t.Refresh();
  EXPECT_EQ(t.TextFlag(), 4);
}

TEST(TextObject, ZoomRoundTripKeepsGeometry) {
  TOAText t(nullptr);
  t.SetText(QStringLiteral("Zoom"));
  t.SetFontSizePt(10);  // a new text's pixel size is not yet derived from its points
  t.SetAbsLeft(12.5);
  t.SetAbsTop(7.25);
  t.SetDragWidth(80);
  const QRect start = t.BoundsRect();
  t.SetZoom(6.0);
  EXPECT_EQ(t.DragWidth(), 480);
  EXPECT_GT(t.Width(), start.width() * 5);
  t.SetZoom(1.0);
  EXPECT_EQ(t.BoundsRect(), start);
  EXPECT_EQ(t.DragWidth(), 80);
}

TEST(TextObject, BatchedUpdatesRenderOnce) {
  TOAText t(nullptr);
  int renders = 0;
  t.SetOnPaint([&](TOAText&) { ++renders; });
  t.BeginUpdate();
  t.SetText(QStringLiteral("Batch"));
  t.SetFontSizePt(20);
  t.SetTextCharExtra(1);
  EXPECT_EQ(renders, 0);
  t.EndUpdate();
  EXPECT_EQ(renders, 1);
}

}  // namespace
}  // namespace stikora

namespace stikora {
namespace {

// Values a damaged label file may carry: the object stays usable and its bitmap bounded.
TEST(TextObject, AbsurdValuesStayBounded) {
  TOAText t(nullptr);
  t.SetText(QStringLiteral("Damaged"));
  t.SetTextAlign(2);
  t.SetDragWidth(2000000000);
  EXPECT_LE(t.Width(), kMaxBitmapSide);
  t.SetTextAlign(0);
  t.SetRoundText(1);
  EXPECT_LE(t.Height(), kMaxBitmapSide + 1);
  t.SetRoundText(0);
  t.SetDragText(1);
  t.SetLineDragWidth(100);
  t.SetDragHeight(1000000000);
  EXPECT_EQ(t.FontSizePt(), 300);
  t.SetText(QString(20000, QLatin1Char('W')));
  EXPECT_LE(t.Width(), kMaxBitmapSide);
  t.SetUsePrnFont(1);
  t.SetPrnDPI(300);
  t.SetPrnFontIdx(5);
  EXPECT_LE(t.DstBitmap().width(), kMaxBitmapSide);
}

}  // namespace
}  // namespace stikora
