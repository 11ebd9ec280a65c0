// The 1-bit PCX pictures of stored graphics and their "GM" download.
#include <QRandomGenerator>

#include "CommandTestSupport.h"
#include "printing/GraphicCommands.h"
#include "printing/Pcx.h"

namespace stikora {
namespace {

QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

QByteArray Encode(const QByteArray& row, int pixelBytes, bool barcodeText) {
  QByteArray out;
  AppendPcxRow(out, reinterpret_cast<const uchar*>(row.constData()), row.size(), pixelBytes, barcodeText);
  return out;
}

TEST(PcxRow, RunLengthRules) {
  struct Case {
    const char* what;
    QByteArray row;
    QByteArray coded;
  } cases[] = {
      {"126 equal bytes end with an empty run", QByteArray(126, '\x00'), Bytes({255, 0, 255, 0, 192, 0})},
      {"64 equal bytes", QByteArray(64, '\x12'), Bytes({255, 0x12, 193, 0x12})},
      {"63 equal bytes", QByteArray(63, '\x12'), Bytes({255, 0x12})},
      {"two equal bytes", QByteArray(2, '\xAA'), Bytes({194, 0xAA})},
      {"a single 0xC0 is escaped", Bytes({0xC0}), Bytes({193, 192})},
      {"a single byte below 192 stands alone", Bytes({0x41}), Bytes({0x41})},
      {"runs stop at a change", Bytes({1, 1, 1, 0xFF, 2}), Bytes({195, 1, 193, 0xFF, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Encode(c.row, c.row.size(), false).toHex(' '), c.coded.toHex(' '));
  }
}

TEST(PcxRow, BarcodeTextPaddingLengthensTheRunBeforeIt) {
  // Two pixel bytes and two padding bytes: a dark-ish last byte (above 193) is repeated...
  EXPECT_EQ(Encode(Bytes({0x00, 0xF0, 0x00, 0x00}), 2, true).toHex(' '), Bytes({0x00, 195, 0xF0}).toHex(' '));
  // ...any other becomes white padding.
  EXPECT_EQ(Encode(Bytes({0x00, 0x10, 0x00, 0x00}), 2, true).toHex(' '), Bytes({0x00, 0x10, 194, 0xFF}).toHex(' '));
  EXPECT_EQ(Encode(Bytes({0x00, 0xC1, 0x00, 0x00}), 2, true).toHex(' '), Bytes({0x00, 193, 0xC1, 194, 0xFF}).toHex(' '));
  // Object graphics take the row as it is.
  EXPECT_EQ(Encode(Bytes({0x00, 0xF0, 0x00, 0x00}), 2, false).toHex(' '), Bytes({0x00, 193, 0xF0, 194, 0x00}).toHex(' '));
}

TEST(PcxFile, HeaderDescribesA1BitPicture) {
  QImage picture(10, 3, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const QByteArray pcx = PcxFile(picture, false);
  const QByteArray header = pcx.left(128);
  QByteArray expected(128, '\0');
  expected[0] = 10;
  expected[1] = 5;
  expected[2] = 1;
  expected[3] = 1;
  expected[8] = 9;  // Xmax
  expected[10] = 2;  // Ymax
  expected[65] = 1;  // one plane
  expected[66] = 4;  // bytes per row: whole 32-bit words
  expected[68] = 1;
  EXPECT_EQ(header.toHex(), expected.toHex());
  // Every row is white, padding included: one run of four 0xFF.
  EXPECT_EQ(pcx.mid(128).toHex(' '), Bytes({196, 255, 196, 255, 196, 255}).toHex(' '));
}

// Pictures of several widths survive the trip through PCX and an independent reader.
TEST(PcxFile, DecodesToTheSamePixels) {
  QRandomGenerator random(7);
  for (int width : {1, 7, 8, 9, 33, 100, 1000}) {
    SCOPED_TRACE(width);
    QImage picture(width, 13, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < width; ++x) {
        // Long runs on some rows, noise on others.
        const bool black = y % 3 == 0 ? x < width / 2 : random.bounded(2) == 1;
        picture.setPixel(x, y, black ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
      }
    for (bool barcodeText : {false, true}) {
      const QImage decoded = test::DecodePcx(PcxFile(picture, barcodeText));
      ASSERT_FALSE(decoded.isNull());
      EXPECT_EQ(decoded, picture);
    }
  }
}

// The preview reads what the printer is sent: the same pixels as the test's own reader, and
// nothing at all from a file that is cut short or claims more than it holds.
TEST(PcxPicture, ReadsWhatIsSentAndRefusesDamage) {
  QImage picture(21, 5, QImage::Format_RGB32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 21; ++x) picture.setPixel(x, y, (x * y) % 3 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  const QByteArray pcx = PcxFile(picture, true);
  const QImage read = PcxPicture(pcx);
  ASSERT_EQ(read.size(), picture.size());
  EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), test::DecodePcx(pcx));
  QByteArray pastRow = pcx.left(128);
  pastRow += Bytes({0xC0 + 9, 0xFF});  // 9 bytes into a row of 4
  QByteArray wrongDepth = pcx;
  wrongDepth[3] = 8;
  for (const QByteArray& damaged : {pcx.left(pcx.size() - 1), pcx.left(100), pastRow, wrongDepth})
    EXPECT_TRUE(PcxPicture(damaged).isNull());
}

TEST(PcxFile, GreyCountsByBrightnessAndMonoPicturesKeepTheirColours) {
  QImage grey(4, 1, QImage::Format_RGB32);
  grey.setPixel(0, 0, qRgb(0, 0, 0));
  grey.setPixel(1, 0, qRgb(100, 100, 100));
  grey.setPixel(2, 0, qRgb(200, 200, 200));
  grey.setPixel(3, 0, qRgb(255, 255, 255));
  const QImage decoded = test::DecodePcx(PcxFile(grey, false));
  EXPECT_EQ(decoded.pixel(1, 0), qRgb(0, 0, 0));
  EXPECT_EQ(decoded.pixel(2, 0), qRgb(255, 255, 255));
  // A 1-bit picture whose index 1 is black converts by its colour table.
  QImage mono(9, 2, QImage::Format_Mono);
  mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  mono.fill(0);
  mono.setPixel(8, 1, 1);
  const QImage fromMono = test::DecodePcx(PcxFile(mono, false));
  EXPECT_EQ(fromMono.pixel(8, 1), qRgb(0, 0, 0));
  EXPECT_EQ(fromMono.pixel(7, 1), qRgb(255, 255, 255));
}

TEST(PcxFile, EveryPixelFormatOfTheSamePictureGivesTheSameFile) {
  QImage picture(21, 5, QImage::Format_RGB32);
  picture.fill(Qt::white);
  for (int x = 0; x < 21; x += 3) picture.setPixel(x, x % 5, qRgb(0, 0, 0));
  const QByteArray reference = PcxFile(picture.convertToFormat(QImage::Format_Grayscale8), false);
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_ARGB32})
    EXPECT_EQ(PcxFile(picture.convertToFormat(format), false), reference) << format;
  // A grey pixel after many black and white ones still counts by its brightness.
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888}) {
    QImage withGrey = picture.convertToFormat(format);
    withGrey.setPixel(20, 4, qRgb(90, 90, 90));
    withGrey.setPixel(19, 4, qRgb(170, 170, 170));
    const QImage decoded = test::DecodePcx(PcxFile(withGrey, false));
    EXPECT_EQ(decoded.pixel(20, 4), qRgb(0, 0, 0)) << format;
    EXPECT_EQ(decoded.pixel(19, 4), qRgb(255, 255, 255)) << format;
    EXPECT_EQ(decoded.copy(0, 0, 21, 4), test::DecodePcx(reference).copy(0, 0, 21, 4)) << format;
  }
}

TEST(GraphicCommands, DownloadAndPlacement) {
  QImage picture(16, 2, QImage::Format_RGB32);
  picture.fill(Qt::black);
  const QByteArray pcx = PcxFile(picture, false);
  EXPECT_EQ(GraphicDownload(QStringLiteral("Image1"), picture, false),
            "GM\"Image1\"" + QByteArray::number(pcx.size()) + "\n" + pcx);
  EXPECT_EQ(StoredGraphicName(QStringLiteral("BarCode12")), QStringLiteral("arCode12"));
  EXPECT_EQ(StoredGraphicName(QStringLiteral("Text3")), QStringLiteral("Text3"));
  EXPECT_EQ(PlaceGraphicLine(12, -3, QStringLiteral("Text3")).Line(), QByteArray("GG12,-3,\"Text3\"\r\n"));
}

}  // namespace
}  // namespace stikora
