#include <gtest/gtest.h>

#include "TestObjects.h"
#include "objects/Bmp.h"
#include "objects/OARectangle.h"
#include "objects/OAText.h"
#include "objects/SelectionHandles.h"
#include "objects/WorkspaceCanvas.h"

namespace stikora {
namespace {

using test::TSolidBox;

QRgb At(const TWorkspaceCanvas& c, int x, int y) { return c.Image().pixel(x, y) & 0xFFFFFF; }

// A rectangle over (10,10)-(29,29) and another kind over (20,20)-(39,39) on a white canvas: what
// shows where only the lower one lies, where both overlap, and where only the upper one lies.
struct OverlapCase {
  int mode;
  QColor underColour;
  int topStyle;
  QColor topColour;
  QRgb underOnly, overlap, topOnly;
  const char* why;
};

TEST(Paint, OverlapModesAndRasterOperations) {
  constexpr QRgb B = 0x000000, W = 0xFFFFFF;
  const OverlapCase cases[] = {
      {0, Qt::black, osText, Qt::black, B, B, B, "transparent: black over black stays black"},
      {0, Qt::black, osText, Qt::white, B, B, W, "transparent: white parts leave what is underneath"},
      {1, Qt::black, osText, Qt::black, B, W, B, "XOR: black ink over black turns white, black elsewhere"},
      {1, Qt::black, osText, Qt::white, B, B, W, "XOR: white parts leave what is underneath"},
      {0, Qt::black, osBarCode, Qt::white, B, W, W, "barcodes are opaque in transparent mode"},
      {1, Qt::black, osBarCode, Qt::white, B, W, W, "and in XOR mode"},
      {0, Qt::black, osInvertArea, Qt::white, B, W, B, "an inverse area inverts what is underneath"},
      {1, Qt::black, osInvertArea, Qt::white, B, W, B, "in either mode"},
      {5, Qt::black, osBarCode, Qt::white, B, B, W, "other modes: everything AND, barcodes too"},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.why);
    TObjectList list;
    auto* under = static_cast<TSolidBox*>(list.Add(std::make_unique<TSolidBox>(&list, osRectangle, "R", c.underColour)));
    auto* top = static_cast<TSolidBox*>(list.Add(std::make_unique<TSolidBox>(&list, c.topStyle, "T", c.topColour)));
    for (auto [b, at] : {std::pair{under, 10}, std::pair{top, 20}}) {
      b->SetVirLeft(at);
      b->SetVirTop(at);
      b->SetVirWidth(20);
      b->SetVirHeight(20);
    }
    TWorkspaceCanvas canvas;
    canvas.Reset(QSize(50, 50), Qt::white);
    canvas.SetOverlapMode(c.mode);
    top->SetObjBitMode(3);
    for (const auto& o : list.Objects()) o->Paint(canvas);
    canvas.End();
    EXPECT_EQ(At(canvas, 15, 15), c.underOnly);
    EXPECT_EQ(At(canvas, 25, 25), c.overlap);
    EXPECT_EQ(At(canvas, 35, 35), c.topOnly);
    EXPECT_EQ(At(canvas, 5, 5), W);  // outside both objects
    EXPECT_EQ(top->ObjBitMode(), (c.mode == 0 || c.mode == 1) ? 3 : 1);
  }
}

// What the workspace shows of a real text, alone on the label and half over a filled
// rectangle, pixel by pixel against the text's own bitmap: in transparent mode its ink adds to
// the black; in XOR mode its ink turns the black white; its white parts never show.
TEST(Paint, TextOverAFilledRectangleInBothModes) {
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    TObjectList list;
    auto* rect = static_cast<TOARectangle*>(list.Add(std::make_unique<TOARectangle>(&list)));
    rect->SetFill(1);
    auto* text = static_cast<TOAText*>(list.Add(std::make_unique<TOAText>(&list)));
    text->SetText(QStringLiteral("XOR 1234"));
    text->SetFontSizePt(24);
    text->SetVirLeft(10);
    text->SetVirTop(10);
    const QRect t = text->BoundsRect();
    // The rectangle covers the left half of the text and a margin around it.
    const QRect r(0, 0, 10 + t.width() / 2, t.bottom() + 10);
    rect->SetVirLeft(r.left());
    rect->SetVirTop(r.top());
    rect->SetVirWidth(r.width());
    rect->SetVirHeight(r.height());
    ASSERT_EQ(rect->BoundsRect(), r);

    TWorkspaceCanvas canvas;
    canvas.Reset(QSize(t.right() + 20, r.bottom() + 20), Qt::white);
    canvas.SetOverlapMode(mode);
    for (const auto& o : list.Objects()) o->Paint(canvas);
    canvas.End();

    const QImage ink = text->DstBitmap().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(ink.size(), t.size());
    int inkOverBlack = 0, inkOnWhite = 0, wrong = 0;
    for (int y = 0; y < canvas.Image().height(); ++y)
      for (int x = 0; x < canvas.Image().width(); ++x) {
        const bool black = r.contains(x, y);
        const bool textInk = t.contains(x, y) && (ink.pixel(x - t.left(), y - t.top()) & 0xFFFFFF) == 0;
        inkOverBlack += black && textInk;
        inkOnWhite += !black && textInk;
        const bool shown = mode == 0 ? black || textInk : black != textInk;
        wrong += At(canvas, x, y) != (shown ? 0x000000u : 0xFFFFFFu);
      }
    EXPECT_GT(inkOverBlack, 50);
    EXPECT_GT(inkOnWhite, 50);
    EXPECT_EQ(wrong, 0);
  }
}

TEST(Paint, ObjectBitmapIsStretchedOntoItsRectangle) {
  TSolidBox box(nullptr, osRectangle, "B", Qt::black);
  box.SetVirWidth(4);
  box.SetVirHeight(4);
  QImage half(2, 1, QImage::Format_RGB888);  // left black, right white
  half.setPixelColor(0, 0, Qt::black);
  half.setPixelColor(1, 0, Qt::white);
  box.SetDstBitmap(half);
  TWorkspaceCanvas canvas;
  canvas.Reset(QSize(8, 8), Qt::white);
  canvas.SetOverlapMode(0);
  box.Paint(canvas);
  canvas.End();
  EXPECT_EQ(At(canvas, 0, 3), 0x000000u);
  EXPECT_EQ(At(canvas, 1, 0), 0x000000u);
  EXPECT_EQ(At(canvas, 2, 0), 0xFFFFFFu);
  EXPECT_EQ(At(canvas, 3, 3), 0xFFFFFFu);
}

// Handle list of one box at (20,20) size 40 × 30, as the document builds it.
QStringList BoxHandles(int l, int t, int w, int h) {
  QStringList list{"0", "0"};
  const int r = l + w, b = t + h, cx = l + w / 2, cy = t + h / 2, hs = 4;
  const QPoint pts[] = {{l - hs, t - hs},  {cx - hs, t - hs}, {r - hs, t - hs},  {r - hs, cy - hs},
                        {r - hs, b - hs},  {cx - hs, b - hs}, {l - hs, b - hs},  {l - hs, cy - hs},
                        {l, t},            {r, t},            {l, b},            {r, b}};
  for (const QPoint& p : pts) list << QString::number(p.x()) << QString::number(p.y());
  return list;
}

TEST(Paint, SelectionHandlesSaveTheirBackgroundsOnceAndDrawOnTop) {
  TWorkspaceCanvas canvas;
  canvas.Reset(QSize(100, 100), QColor(10, 20, 30));
  const QStringList handles = BoxHandles(20, 20, 40, 30);
  PaintSelectionHandles(canvas, handles, 1, 8);
  canvas.End();

  // 8 handle squares of 246 bytes, then the four outline strips.
  const QByteArray& stream = canvas.HandleBackgrounds();
  qsizetype offset = 0;
  for (int i = 0; i < 8; ++i) {
    qsizetype used = 0;
    const QImage square = bmp::Decode(stream, offset, &used);
    ASSERT_EQ(used, 246) << i;
    EXPECT_EQ(square.size(), QSize(8, 8));
    EXPECT_EQ(square.pixelColor(3, 3), QColor(10, 20, 30));  // what was there before
    offset += used;
  }
  const QSize strips[] = {{41, 1}, {1, 31}, {1, 31}, {41, 1}};
  for (const QSize& s : strips) {
    qsizetype used = 0;
    EXPECT_EQ(bmp::Decode(stream, offset, &used).size(), s);
    offset += used;
  }
  EXPECT_EQ(offset, stream.size());
  EXPECT_EQ(canvas.BackgroundsSaved(), 1);

  // Single selection: black-framed lime squares, outline in pale green.
  EXPECT_EQ(At(canvas, 16, 16), 0x000000u);   // frame corner of the top-left handle
  EXPECT_EQ(At(canvas, 19, 19), 0x00FF00u);   // inside it
  EXPECT_EQ(At(canvas, 30, 20), qRgb(169, 251, 160) & 0xFFFFFFu);  // top edge of the outline

  // While the backgrounds are saved, painting again keeps the first copy.
  const QByteArray saved = stream;
  PaintSelectionHandles(canvas, handles, 1, 8);
  canvas.End();
  EXPECT_EQ(canvas.HandleBackgrounds(), saved);
}

TEST(Paint, MultipleSelectionUsesTooltipBrushAndLineGroupsHaveTwoHandles) {
  TWorkspaceCanvas canvas;
  canvas.Reset(QSize(100, 100), Qt::white);
  QStringList handles = BoxHandles(20, 20, 40, 30);
  handles << "1" << "0" << "70" << "70" << "90" << "90";
  PaintSelectionHandles(canvas, handles, 2, 8);
  canvas.End();
  EXPECT_EQ(At(canvas, 19, 19), qRgb(255, 255, 225) & 0xFFFFFFu);
  EXPECT_EQ(At(canvas, 73, 73), qRgb(255, 255, 225) & 0xFFFFFFu);
  EXPECT_EQ(At(canvas, 93, 93), qRgb(255, 255, 225) & 0xFFFFFFu);
  EXPECT_EQ(ParseHandleGroups(handles, 2).size(), 2u);
  // A truncated list yields only the complete groups.
  EXPECT_EQ(ParseHandleGroups(handles.mid(0, 20), 2).size(), 0u);
  EXPECT_EQ(ParseHandleGroups(handles.mid(0, 28), 2).size(), 1u);
}

TEST(Paint, PainterObjectDrawsHandlesAfterItsBitmap) {
  TObjectList list;
  auto* box = static_cast<TSolidBox*>(list.Add(std::make_unique<TSolidBox>(&list, osRectangle, "B", Qt::black)));
  box->SetVirLeft(20);
  box->SetVirTop(20);
  box->SetVirWidth(40);
  box->SetVirHeight(30);
  box->SetSizeHandlePos(BoxHandles(20, 20, 40, 30));
  box->SetSelctObjNum(1);
  box->SetBackgroundPaint(1);
  TWorkspaceCanvas canvas;
  canvas.Reset(QSize(100, 100), Qt::white);
  canvas.SetOverlapMode(0);
  box->Paint(canvas);
  canvas.End();
  EXPECT_EQ(At(canvas, 19, 19), 0x00FF00u);      // handle over the object's corner
  EXPECT_EQ(At(canvas, 40, 35), 0x000000u);      // object body
}

TEST(Bmp, EncodeDecodeAndHostileInput) {
  QImage img(3, 2, QImage::Format_RGB888);
  img.fill(Qt::white);
  img.setPixelColor(0, 0, QColor(1, 2, 3));
  img.setPixelColor(2, 1, QColor(200, 100, 50));
  const QByteArray file = bmp::Encode24(img);
  EXPECT_EQ(file.size(), 54 + 2 * 12);
  EXPECT_EQ(bmp::Decode(file), img);
  // Qt's own reader agrees with the layout.
  EXPECT_EQ(QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB888), img);
  for (qsizetype cut : {0, 10, 53, 60, 77}) EXPECT_TRUE(bmp::Decode(file.left(cut)).isNull()) << cut;
  QByteArray huge = file;
  huge[18] = '\xFF';  // width far beyond the data
  huge[19] = '\xFF';
  EXPECT_TRUE(bmp::Decode(huge).isNull());
  EXPECT_TRUE(bmp::Decode(file, -1).isNull());
  EXPECT_TRUE(bmp::Decode(file, 100).isNull());
}

}  // namespace
}  // namespace stikora
