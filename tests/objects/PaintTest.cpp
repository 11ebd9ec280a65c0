#include <gtest/gtest.h>

#include "TestObjects.h"
#include "objects/Bmp.h"
#include "objects/SelectionHandles.h"
#include "objects/WorkspaceCanvas.h"

namespace stikora {
namespace {

using test::TSolidBox;

QRgb At(const TWorkspaceCanvas& c, int x, int y) { return c.Image().pixel(x, y) & 0xFFFFFF; }

// Two objects over (10,10)-(29,29) on a white canvas: a rectangle below, another kind on top.
struct OverlapCase {
  int mode;
  QColor underColour;
  int topStyle;
  QColor topColour;
  QRgb expected;
  const char* why;
};

TEST(Paint, OverlapModesAndRasterOperations) {
  const OverlapCase cases[] = {
      {0, Qt::black, osText, Qt::black, 0x000000, "transparent: black text over a black rectangle stays black"},
      {0, Qt::black, osText, Qt::white, 0x000000, "transparent: white parts leave what is underneath"},
      // In XOR mode objects draw white ink on black, so ink over ink cancels back to white.
      {1, Qt::white, osText, Qt::white, 0xFFFFFF, "XOR: overlapping ink turns white"},
      {1, Qt::white, osText, Qt::black, 0x000000, "XOR: a single layer of ink shows black"},
      {0, Qt::black, osBarCode, Qt::white, 0xFFFFFF, "barcodes are opaque in transparent mode"},
      {1, Qt::black, osBarCode, Qt::white, 0xFFFFFF, "and in XOR mode"},
      {0, Qt::black, osInvertArea, Qt::white, 0xFFFFFF, "an inverse area inverts what is underneath"},
      {1, Qt::white, osInvertArea, Qt::white, 0xFFFFFF, "in either mode"},
      {5, Qt::black, osBarCode, Qt::white, 0x000000, "other modes: everything AND, barcodes too"},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.why);
    TObjectList list;
    auto* under = static_cast<TSolidBox*>(list.Add(std::make_unique<TSolidBox>(&list, osRectangle, "R", c.underColour)));
    auto* top = static_cast<TSolidBox*>(list.Add(std::make_unique<TSolidBox>(&list, c.topStyle, "T", c.topColour)));
    for (TSolidBox* b : {under, top}) {
      b->SetVirLeft(10);
      b->SetVirTop(10);
      b->SetVirWidth(20);
      b->SetVirHeight(20);
    }
    TWorkspaceCanvas canvas;
    canvas.Reset(QSize(50, 50), Qt::white);
    canvas.SetOverlapMode(c.mode);
    top->SetObjBitMode(3);
    for (const auto& o : list.Objects()) o->Paint(canvas);
    canvas.End();
    EXPECT_EQ(At(canvas, 15, 15), c.expected);
    EXPECT_EQ(At(canvas, 5, 5), 0xFFFFFFu);  // outside both objects
    EXPECT_EQ(top->ObjBitMode(), (c.mode == 0 || c.mode == 1) ? 3 : 1);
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
