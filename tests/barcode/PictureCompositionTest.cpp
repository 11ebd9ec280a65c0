// The one-pass composition of a linear symbol's picture: the stretch samples as QImage::scaled
// takes them, the AND of bars and line onto white with clipping, and the reuse of the last
// picture's memory without touching a picture someone else still holds.

#include <gtest/gtest.h>

#include <QPainter>

#include "BarcodeTestSupport.h"
#include "barcode/PictureComposition.h"

namespace stikora {
namespace {

// A one-bit raster with an irregular pattern, so that every column and row is told apart.
QImage Pattern(int width, int height) {
  QImage mono(width, height, QImage::Format_Mono);
  mono.setColorTable({qRgb(255, 255, 255), qRgb(20, 40, 60)});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) mono.setPixel(x, y, ((x * 7 + y * 3) % 5 == 0 || (x / 3 + y) % 4 == 1) ? 1 : 0);
  return mono;
}

// What the picture was before: every part as a 32-bit raster (a one-bit part scaled by Qt)
// ANDed onto a white 32-bit picture, then taken to 24 bits.
QImage Reference(QSize size, std::initializer_list<TPicturePart> parts) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  for (const TPicturePart& part : parts) {
    const QImage src = part.image->scaled(part.size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                           .convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y)
      for (int x = 0; x < src.width(); ++x) {
        const QPoint p = part.at + QPoint(x, y);
        if (!picture.rect().contains(p)) continue;
        picture.setPixel(p, (picture.pixel(p) & src.pixel(x, y)) | 0xff000000u);
      }
  }
  return picture.convertToFormat(QImage::Format_RGB888);
}

TEST(PictureComposition, StretchedBarsAreThePixelsQtScalesTo) {
  // Screen sizes of bars at 96 ppi from 203 dpi dots, zooms that stretch, shrink and keep.
  const struct {
    QSize from, to;
  } cases[] = {{{846, 160}, {400, 76}},  {{846, 160}, {1057, 200}}, {{211, 80}, {100, 38}}, {{97, 13}, {97, 13}},
               {{97, 13}, {301, 13}},   {{300, 7}, {1, 29}},       {{5, 5}, {64, 3}},      {{1203, 81}, {999, 37}}};
  for (const auto& c : cases) {
    const QImage bars = Pattern(c.from.width(), c.from.height());
    const TPicturePart part{&bars, {0, 0}, c.to};
    QImage picture;
    ComposeOnWhite(picture, c.to, {&part, 1});
    EXPECT_EQ(picture, Reference(c.to, {part})) << c.from.width() << "x" << c.from.height() << " to " << c.to.width()
                                                << "x" << c.to.height();
  }
}

TEST(PictureComposition, PartsAreAndedOntoWhiteAndCutAtTheEdges) {
  const QImage bars = Pattern(120, 30);
  QImage line(70, 20, QImage::Format_RGB32);
  line.fill(Qt::white);
  {
    QPainter p(&line);
    p.fillRect(5, 4, 50, 9, QColor(0, 0, 200));
    p.fillRect(30, 10, 30, 8, QColor(255, 90, 0));
  }
  const QSize size(110, 45);
  // The line overlaps the bars' bottom rows and hangs over the right and bottom edges; the bars
  // start left of the picture.
  const std::initializer_list<TPicturePart> parts = {{&bars, {-6, 0}, {100, 33}}, {&line, {55, 28}, line.size()}};
  QImage picture;
  ComposeOnWhite(picture, size, std::span<const TPicturePart>(parts.begin(), parts.size()));
  EXPECT_EQ(picture, Reference(size, parts));
  // A part entirely outside leaves white.
  const TPicturePart outside{&line, {200, 0}, line.size()};
  ComposeOnWhite(picture, {20, 10}, {&outside, 1});
  QImage white(20, 10, QImage::Format_RGB888);
  white.fill(Qt::white);
  EXPECT_EQ(picture, white);
}

TEST(PictureComposition, ReusesItsMemoryButNeverAPictureStillHeld) {
  const QImage first = Pattern(200, 20);
  const QImage second = Pattern(201, 20);
  const TPicturePart a{&first, {0, 0}, {90, 12}};
  const TPicturePart b{&second, {0, 0}, {90, 12}};
  QImage picture;
  ComposeOnWhite(picture, {90, 12}, {&a, 1});
  const uchar* memory = picture.constBits();
  const qint64 key = picture.cacheKey();
  ComposeOnWhite(picture, {90, 12}, {&b, 1});
  EXPECT_EQ(picture.constBits(), memory);
  EXPECT_NE(picture.cacheKey(), key);  // caches keyed on the picture see the change
  EXPECT_EQ(picture, Reference({90, 12}, {b}));

  const QImage held = picture;  // as a view or a print memo keeps it
  ComposeOnWhite(picture, {90, 12}, {&a, 1});
  EXPECT_NE(picture.constBits(), held.constBits());
  EXPECT_EQ(held, Reference({90, 12}, {b}));
  EXPECT_EQ(picture, Reference({90, 12}, {a}));
}

TEST(PictureComposition, BarcodeRebuiltInPlaceShowsTheNewDataOnly) {
  TOABarCode barcode(nullptr);
  barcode.SetZoom(2.0);
  barcode.SetText("ABCDEFGHIJ1234567890");
  const QImage before = barcode.DstBitmap();
  barcode.SetText("ABCDEFGHIJ1234567891");
  barcode.SetText("ABCDEFGHIJ1234567890");
  EXPECT_EQ(barcode.DstBitmap(), before);
  barcode.SetText("ABCDEFGHIJ1234567891");
  EXPECT_NE(barcode.DstBitmap(), before);
  // The picture held from before is the old symbol still, and reads as it.
  EXPECT_EQ(test::Decode(before, ZXing::BarcodeFormat::Code128), "ABCDEFGHIJ1234567890");
  EXPECT_EQ(test::Decode(barcode.DstBitmap(), ZXing::BarcodeFormat::Code128), "ABCDEFGHIJ1234567891");
}

}  // namespace
}  // namespace stikora
