// The release step of resizing with a handle, kind by kind.
#include <gtest/gtest.h>

#include <cmath>

#include "document/HandleGeometry.h"
#include "document/ResizeObject.h"
#include "EditFixture.h"
#include "objects/Units.h"

namespace stikora {
namespace {

using test::EditFixture;

// Checks what a finished handle drag does to objects of different kinds. ResizedBox and
// ResizedLine turn a handle number and the mouse position into new geometry; FinishResize and
// FinishLineResize put a box or two end points on the object. Apart from one line case, the tests
// hand them that geometry directly. Each kind takes from the box what it can use: shapes their
// size, texts a font size, wrapping width or zoom, barcodes a bar height and module sizes.
int Round(double v) { return static_cast<int>(RoundHalfEven(v)); }

TEST(HandleGeometry, EachHandleOwnsItsEdges) {
  const QRect box(100, 100, 50, 40);  // right 149, bottom 139
  // Handles count row by row from the top left: 1 to 3 along the top, 4 and 5 at the sides, 6 to 8
  // along the bottom. An edge handle ignores the other mouse coordinate, so handle 2 at (0, 90)
  // moves only the top. In the last case the fixed left edge at 100 becomes the right one.
  struct Case {
    int handle;
    QPoint mouse;
    QRect expected;
  } cases[] = {
      {1, {90, 80}, QRect(QPoint(90, 80), QPoint(149, 139))},  {2, {0, 90}, QRect(QPoint(100, 90), QPoint(149, 139))},
      {3, {170, 90}, QRect(QPoint(100, 90), QPoint(170, 139))}, {4, {80, 0}, QRect(QPoint(80, 100), QPoint(149, 139))},
      {5, {160, 0}, QRect(QPoint(100, 100), QPoint(160, 139))}, {6, {95, 150}, QRect(QPoint(95, 100), QPoint(149, 150))},
      {7, {0, 160}, QRect(QPoint(100, 100), QPoint(149, 160))}, {8, {200, 200}, QRect(QPoint(100, 100), QPoint(200, 200))},
      {5, {60, 0}, QRect(QPoint(60, 100), QPoint(100, 139))},  // dragged past the other edge: turned round
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handle);
    EXPECT_EQ(ResizedBox(box, c.handle, c.mouse), c.expected);
  }
}

TEST_F(EditFixture, ShapesAndImagesTakeTheBox) {
  TOARectangle* r = Rect(QRect(40, 40, 60, 30));
  doc->SelectOnly(r);
  FinishResize(*doc, *r, QRect(30, 35, 90, 50));
  EXPECT_EQ(r->BoundsRect(), QRect(30, 35, 90, 50));
  EXPECT_DOUBLE_EQ(r->AbsWidth(), PixelsToMm(1.0, 90));
  FinishResize(*doc, *r, QRect(30, 35, 2, 1));
  EXPECT_EQ(r->BoundsRect().size(), QSize(5, 5)) << "at least 5 × 5 pixels";
  EXPECT_EQ(doc->UndoManager().UndoGroups(), 2);
  EXPECT_TRUE(doc->Modified()) << "a resize is a change to save";
  doc->SetModified(false);
  FinishLineResize(*doc, *HVLine(QPoint(20, 150), QPoint(80, 150)), QPoint(20, 150), QPoint(100, 150));
  EXPECT_TRUE(doc->Modified()) << "so is moving a line's end";

  TOAImage* free = Image(QRect(150, 20, 60, 30));
  doc->SelectOnly(free);
  FinishResize(*doc, *free, QRect(140, 20, 100, 80));
  EXPECT_EQ(free->BoundsRect(), QRect(140, 20, 100, 80)) << "the picture stretches to the box";
  free->SetOriginalSize(1);
  // Read after SetOriginalSize, so it is the picture's own size; the 10 × 10 box below then
  // contributes only its corner.
  const QSize own = free->BoundsRect().size();
  FinishResize(*doc, *free, QRect(150, 30, 10, 10));
  EXPECT_EQ(free->BoundsRect(), QRect(QPoint(150, 30), own)) << "at its own size it is only moved";

  TOAImage* kept = Image(QRect(10, 120, 60, 30));
  kept->SetHeightWidthRatio(1);
  doc->SelectOnly(kept);
  // The width leads: the box's 120 pixels are taken, its height of 90 is dropped, and the new
  // height is 120 times Aspect(), which is height over width.
  FinishResize(*doc, *kept, QRect(10, 120, 120, 90));
  EXPECT_EQ(kept->Width(), 120);
  EXPECT_EQ(kept->Height(), Round(120 * kept->Aspect())) << "keeps the picture's proportions";
}

TEST_F(EditFixture, LinesTakeTheDraggedEndPoints) {
  TOALine* sloped = Line(QPoint(10, 10), QPoint(60, 40));
  doc->SelectOnly(sloped);
  FinishLineResize(*doc, *sloped, QPoint(10, 10), QPoint(90, 20));
  EXPECT_EQ(QPoint(sloped->EndX(), sloped->EndY()), QPoint(90, 20));

  // A horizontal or vertical line longer than 490 mm is cut to 490 mm from its start.
  TOAHVLine* line = HVLine(QPoint(10, 100), QPoint(100, 100));
  doc->SelectOnly(line);
  QPoint start, end;
  // The mouse is 30 pixels below the line, yet y stays 100. The 2090 pixels are about 553 mm at 96
  // pixels per inch and pass through here uncut; FinishLineResize applies the limit.
  ResizedLine(*line, 2, QPoint(2100, 130), start, end);
  EXPECT_EQ(end, QPoint(2100, 100)) << "only along its axis";
  FinishLineResize(*doc, *line, start, end);
  EXPECT_NEAR(line->AbsEndX() - line->AbsStartX(), 490.0, 0.001);
  EXPECT_EQ(line->AbsEndY(), line->AbsStartY());
}

TEST_F(EditFixture, TextsRefitToTheBox) {
  TOAText* free = Text(QStringLiteral("Free text"), QPoint(20, 20));
  doc->SelectOnly(free);
  const QRect before = free->BoundsRect();
  // The text grows through its font size, so the checks below allow a tenth of the width and a
  // fifth of the height.
  const QRect wanted(15, 25, before.width() * 2, before.height() * 2);
  FinishResize(*doc, *free, wanted);
  EXPECT_EQ(free->BoundsRect().topLeft(), wanted.topLeft());
  EXPECT_NEAR(free->BoundsRect().width(), wanted.width(), wanted.width() / 10);
  EXPECT_NEAR(free->BoundsRect().height(), wanted.height(), wanted.height() / 5);
  EXPECT_GT(free->FontSizePt(), 10);

  TOAText* paragraph = Text(QStringLiteral("A paragraph of several words"), QPoint(20, 120));
  paragraph->SetTextAlign(1);
  doc->SelectOnly(paragraph);
  // For a paragraph the width counts: 80 becomes DragWidth, while the 10 pixel height gives way to
  // the wrapped lines.
  FinishResize(*doc, *paragraph, QRect(20, 120, 80, 10));
  EXPECT_EQ(paragraph->DragWidth(), 80);
  EXPECT_GT(paragraph->Height(), 20) << "wrapped into the narrower width";

  TOAText* printerFont = Text(QStringLiteral("PRN"), QPoint(150, 150));
  printerFont->SetUsePrnFont(1);
  doc->SelectOnly(printerFont);
  const QRect p = printerFont->BoundsRect();
  FinishResize(*doc, *printerFont, QRect(p.topLeft(), QSize(p.width() * 2, p.height() * 20)));
  EXPECT_EQ(printerFont->PrnFntZoomX(), 2);
  EXPECT_EQ(printerFont->PrnFntZoomY(), 8) << "held to 1..8";
}

// Linear barcodes take their bar height from the box and scale the narrow bar with the width
// (203 dpi printer, 96 pixels per inch).
TEST_F(EditFixture, LinearBarcodesScaleTheirBars) {
  // Heights are in printer dots. A 60 pixel box counts as 59 pixels: 203 × 59 / 96 rounds to 125
  // dots. EAN-13 gives up 1.65 mm, 13 dots, leaving 112. In the 5 pixel box with text, one pixel's
  // worth of bar remains, 2 dots.
  struct Case {
    TBarCodeType type;
    bool showText;
    int boxHeight;
    int expectedHeight;
    const char* why;
  } cases[] = {
      {bcCode128, false, 60, Round(203.0 * 59 / 96), "bars fill the box"},
      {bcCodeEAN13, false, 60, Round(203.0 * 59 / 96) - Round(203 * 1.65 / 25.4), "less the guard bars' reach"},
      {bcCode128, true, 5, Round(203.0 / 96), "the line alone is taller than the box"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    doc->ClearSelection();
    TOABarCode* b = Barcode(c.type, c.type == bcCodeEAN13 ? QStringLiteral("590123412345") : QStringLiteral("ABC123"),
                            QPoint(20, 40));
    b->SetShowText(c.showText);
    doc->SelectOnly(b);
    const QRect box = b->BoundsRect();
    const int narrow = b->BarNarrow(), wide = b->BarWide();
    FinishResize(*doc, *b, QRect(box.topLeft(), QSize(box.width() * 2, c.boxHeight)));
    EXPECT_EQ(b->BarHeight(), c.expectedHeight);
    // The wide bar follows the narrow bar actually reached, after the cap at 8, so their ratio is
    // kept: 2 and 6 would become 4 and 12.
    if (c.boxHeight > 5) {
      EXPECT_EQ(b->BarNarrow(), std::min(narrow * 2, 8));
      EXPECT_EQ(b->BarWide(), wide * b->BarNarrow() / narrow);
    }
  }
}

TEST_F(EditFixture, TwoDimensionalSymbolsScaleTheirModules) {
  TOABarCode* qr = Barcode(bcCodeQR, QStringLiteral("https://example.org"), QPoint(20, 20));
  doc->SelectOnly(qr);
  const QRect box = qr->BoundsRect();
  const int element = qr->QRcodeElement();
  FinishResize(*doc, *qr, QRect(box.topLeft(), box.size() * 2));
  EXPECT_EQ(qr->QRcodeElement(), std::min(element * 2, 8));
  EXPECT_EQ(qr->ErrFlag(), 0);
  FinishResize(*doc, *qr, QRect(box.topLeft(), QSize(1, 1)));
  EXPECT_EQ(qr->QRcodeElement(), 1) << "held to 1..8";

  TOABarCode* pdf = Barcode(bcCodePDF417, QStringLiteral("PDF417 data"), QPoint(20, 120));
  doc->SelectOnly(pdf);
  const QRect p = pdf->BoundsRect();
  // The two base sizes scale separately, so both starting values are kept: doubling only the box's
  // width must leave the base height alone.
  const int bw = pdf->PDFBaseWidth(), bh = pdf->PDFBaseHeight();
  FinishResize(*doc, *pdf, QRect(p.topLeft(), QSize(p.width() * 2, p.height())));
  EXPECT_EQ(pdf->PDFBaseWidth(), std::min(bw * 2, 8));
  EXPECT_EQ(pdf->PDFBaseHeight(), bh);
}

}  // namespace
}  // namespace stikora
