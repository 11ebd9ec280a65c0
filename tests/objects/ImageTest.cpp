// The image object: loading pictures, sizing, turning and the rendered picture.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QtEndian>
#include <QTemporaryDir>

#include "objects/OAImage.h"
#include "objects/ObjectList.h"
#include "objects/PictureFile.h"
#include "objects/Units.h"

namespace stikora {
namespace {

QImage Gradient(int w, int h) {
  QImage img(w, h, QImage::Format_RGB888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixelColor(x, y, QColor(x * 255 / std::max(w - 1, 1), y * 255 / std::max(h - 1, 1), 90));
  return img;
}

QByteArray Encoded(const QImage& img, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, format);
  return bytes;
}

QImage OneBit(int w, int h) {
  QImage img(w, h, QImage::Format_Mono);
  img.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  img.fill(1);
  for (int i = 0; i < std::min(w, h); ++i) img.setPixel(i, i, 0);
  return img;
}

TEST(ImageFiles, FormatsAndBitDepths) {
  const TPicture bmp1 = DecodePicture(Encoded(OneBit(20, 10), "BMP"));
  ASSERT_FALSE(bmp1.IsNull());
  EXPECT_EQ(bmp1.imgFormat, 1);
  EXPECT_EQ(bmp1.image.depth(), 1);
  EXPECT_EQ(bmp1.image.pixel(3, 3) & 0xFFFFFF, 0u);
  EXPECT_EQ(bmp1.image.pixel(4, 3) & 0xFFFFFF, 0xFFFFFFu);

  for (const char* format : {"JPEG", "PNG", "BMP", "PPM"}) {
    SCOPED_TRACE(format);
    const TPicture p = DecodePicture(Encoded(Gradient(30, 20), format));
    ASSERT_FALSE(p.IsNull());
    EXPECT_EQ(p.imgFormat, 0);
    EXPECT_EQ(p.image.format(), QImage::Format_RGB888);
    EXPECT_EQ(p.image.size(), QSize(30, 20));
  }

  // Transparent parts of a PNG come out white.
  QImage clear(4, 4, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  EXPECT_EQ(DecodePicture(Encoded(clear, "PNG")).image.pixelColor(1, 1), QColor(Qt::white));

  EXPECT_TRUE(DecodePicture(QByteArray("not a picture at all")).IsNull());
  EXPECT_TRUE(DecodePicture(Encoded(Gradient(30, 20), "PNG").left(40)).IsNull());
  EXPECT_TRUE(LoadPictureFile(QStringLiteral("/nonexistent/picture.bmp")).IsNull());
  // A header declaring a picture far beyond any label is refused before it is decoded.
  QByteArray huge = Encoded(Gradient(4, 2), "BMP");
  qToLittleEndian<qint32>(16'777'216, huge.data() + 18);
  EXPECT_TRUE(DecodePicture(huge).IsNull());
  qToLittleEndian<qint32>(6000, huge.data() + 18);
  qToLittleEndian<qint32>(4001, huge.data() + 22);
  EXPECT_TRUE(DecodePicture(huge).IsNull()) << "over 24 million pixels";
}

TEST(ImageFiles, StoredBytesReadBackTheSamePicture) {
  for (const QImage& img : {OneBit(13, 7), Gradient(9, 5)}) {
    const QByteArray bytes = EncodePicture(img);
    ASSERT_TRUE(bytes.startsWith("BM"));
    const TPicture back = DecodePicture(bytes);
    EXPECT_EQ(back.imgFormat, img.depth() == 1 ? 1 : 0);
    EXPECT_EQ(back.image.convertToFormat(QImage::Format_RGB888), img.convertToFormat(QImage::Format_RGB888));
  }
}

TEST(Image, Defaults) {
  TObjectList list;
  TOAImage image(&list);
  EXPECT_EQ(image.Name(), "Image1");
  EXPECT_EQ(image.ObjStyle(), osImage);
  EXPECT_EQ(image.BoundsRect().size(), QSize(50, 50));
  EXPECT_EQ(image.OrgWidth(), 1);
  EXPECT_EQ(image.OrgHeight(), 2);
  EXPECT_EQ(image.ImgFormat(), 0);
  EXPECT_EQ(image.PrintHide(), 0);
  EXPECT_EQ(image.HeightWidthRatio(), 0);
  EXPECT_FALSE(image.Invert());
  EXPECT_FALSE(image.beloaded());
  EXPECT_EQ(image.DstBitmap().size(), QSize(50, 50));
}

TEST(Image, LoadedPictureTakesItsOwnSizeAtTheZoom) {
  TObjectList list;
  TOAImage image(&list);
  image.SetZoom(2.0);
  image.LoadPicture({Gradient(30, 20), 0});
  EXPECT_EQ(image.OriginalSize(), 0);
  EXPECT_EQ(image.BoundsRect().size(), QSize(60, 40));
  EXPECT_EQ(image.OrgWidth(), 30);
  EXPECT_EQ(image.OrgHeight(), 20);
  EXPECT_DOUBLE_EQ(image.Aspect(), 20.0 / 30.0);
  EXPECT_DOUBLE_EQ(image.AbsWidth(), PixelsToMm(2.0, 60));
  EXPECT_EQ(image.DragWidth(), 60);
  EXPECT_EQ(image.DragHeight(), 40);
  // Shown picture: the original stretched to the box.
  EXPECT_EQ(image.Picture().size(), QSize(60, 40));
  EXPECT_EQ(image.DstBitmap().pixelColor(59, 39), Gradient(30, 20).pixelColor(29, 19));
  // Zooming keeps the millimetre box.
  image.SetZoom(1.0);
  EXPECT_EQ(image.BoundsRect().size(), QSize(30, 20));

  TOAImage mono(&list);
  mono.LoadPicture(DecodePicture(Encoded(OneBit(8, 8), "BMP")));
  EXPECT_EQ(mono.ImgFormat(), 1);
  EXPECT_EQ(mono.OrgPicture().depth(), 1);
}

TEST(Image, BrightnessContrastAndChannelsOnTheObject) {
  TObjectList list;
  TOAImage image(&list);
  const QImage src = Gradient(16, 8);
  image.LoadPicture({src, 0});
  EXPECT_EQ(image.Picture(), src);  // Ctr 0 and Brt 0 leave every pixel as it is
  image.SetBrt(300);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(image.DstBitmap().pixelColor(x, y), QColor(Qt::white));
  image.SetBrt(0);
  image.SetRed(40);  // lands on the blue component
  EXPECT_EQ(image.DstBitmap().pixelColor(0, 0), QColor(0, 0, 130));
  image.SetRed(0);
  image.SetInvert(true);
  EXPECT_EQ(image.DstBitmap().pixelColor(0, 0), QColor(255, 255, 165));
  EXPECT_EQ(image.Picture().pixelColor(0, 0), QColor(0, 0, 90));  // the shown copy is inverted
}

TEST(Image, MidGreyInOrderedEightByEight) {
  TObjectList list;
  TOAImage image(&list);
  QImage grey(16, 16, QImage::Format_RGB888);
  grey.fill(QColor(128, 128, 128));
  image.LoadPicture({grey, 0});
  image.SetBW(1);
  int white = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const QRgb p = image.DstBitmap().pixel(x, y) & 0xFFFFFF;
      ASSERT_TRUE(p == 0 || p == 0xFFFFFF);
      white += p == 0xFFFFFF;
      EXPECT_EQ(p, image.DstBitmap().pixel((x + 8) % 16, (y + 8) % 16) & 0xFFFFFF);
    }
  EXPECT_EQ(white, 128);
}

TEST(Image, TurningKeepsTheCentreAndComesBack) {
  TObjectList list;
  TOAImage image(&list);
  image.LoadPicture({Gradient(40, 20), 0});
  image.SetAbsLeft(30.0);
  image.SetAbsTop(20.0);
  image.SetAbsWidth(40.0);
  image.SetAbsHeight(20.0);
  const double cx = image.AbsLeft() + image.AbsWidth() / 2, cy = image.AbsTop() + image.AbsHeight() / 2;
  const QRect before = image.BoundsRect();
  image.SetAngle(90);
  EXPECT_DOUBLE_EQ(image.AbsWidth(), 20.0);
  EXPECT_DOUBLE_EQ(image.AbsHeight(), 40.0);
  // The centre moves by whole pixels of the rounded box: within a pixel and a half.
  EXPECT_NEAR(image.AbsLeft() + image.AbsWidth() / 2, cx, 0.4);
  EXPECT_NEAR(image.AbsTop() + image.AbsHeight() / 2, cy, 0.4);
  EXPECT_EQ(image.BoundsRect().size(), before.size().transposed());
  // The turned picture: the original's top-left corner is now top-right.
  EXPECT_EQ(image.DstBitmap().pixelColor(image.Width() - 1, 0), QColor(0, 0, 90));
  image.SetAngle(0);
  EXPECT_DOUBLE_EQ(image.AbsWidth(), 40.0);
  EXPECT_DOUBLE_EQ(image.AbsHeight(), 20.0);
  EXPECT_EQ(image.BoundsRect(), before);
}

TEST(Image, DragSizeFollowsTheAspect) {
  TObjectList list;
  TOAImage image(&list);
  image.LoadPicture({Gradient(100, 50), 0});
  // With the aspect kept, the box is the drag size.
  image.SetHeightWidthRatio(1);
  image.SetDragWidth(200);
  EXPECT_EQ(image.DragHeight(), 100);
  EXPECT_EQ(image.DragWidthFlag(), 1);
  EXPECT_EQ(image.OrgDragWidth(), 200);
  EXPECT_EQ(image.BoundsRect().size(), QSize(200, 100));
  image.SetDragHeight(30);
  EXPECT_EQ(image.DragWidth(), 60);
  EXPECT_EQ(image.BoundsRect().size(), QSize(60, 30));
  // Also after zooming.
  image.SetZoom(2.0);
  EXPECT_EQ(image.BoundsRect().size(), QSize(120, 60));
  EXPECT_EQ(image.DragWidth(), 120);
  // Turned a quarter, the drag size turns too and stays turned through zooming.
  image.SetAngle(90);
  EXPECT_EQ(image.BoundsRect().size(), QSize(60, 120));
  image.SetZoom(1.0);
  EXPECT_EQ(image.BoundsRect().size(), QSize(30, 60));
  image.SetDragWidth(40);  // at 90 degrees the height is width / aspect
  EXPECT_EQ(image.DragHeight(), 80);
  // Without the aspect rule the box decides and the drag size follows it.
  image.SetHeightWidthRatio(0);
  image.SetAngle(0);
  image.SetVirWidth(90);
  EXPECT_EQ(image.DragWidth(), 90);
  EXPECT_EQ(image.DragHeight(), 45);
}

}  // namespace
}  // namespace stikora
