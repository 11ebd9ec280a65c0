// A form drawn as its printer draws it: bars, boxes and reverse areas, stored graphics where
// "GG" places them, resident-font texts and printer-drawn symbols turned about their anchors;
// and a command stream cut into its forms without reading picture bytes as commands.
#include <ZXing/BarcodeFormat.h>
#include <gtest/gtest.h>

#include "barcode/BarSequence.h"
#include "barcode/BarcodeTestSupport.h"
#include "barcode/LinearEncoder.h"
#include "objects/PrinterFont.h"
#include "printing/CommandStream.h"
#include "printing/FormPicture.h"
#include "printing/Pcx.h"

namespace stikora {
namespace {

bool Black(const QImage& mono, int x, int y) { return mono.pixelIndex(x, y) == 1; }

// The black pixels of a picture inside a rectangle of the form, turned by quarter turns.
int Mismatches(const QImage& form, const QImage& expected, QPoint at) {
  int differ = 0;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if (Black(form, at.x() + x, at.y() + y) != (qGray(expected.pixel(x, y)) < 128)) ++differ;
  return differ;
}

TEST(FormPicture, BarsBoxesAndReverseAreas) {
  const QByteArray form = "N\r\nR0,0\r\nLO10,5,20,3\r\nX40,10,2,60,30\r\nX15,0,9998,25,10\r\nQ100,0\r\nP1,1\r\n";
  const QImage picture = FormPicture(form, QSize(80, 40), 203);
  ASSERT_EQ(picture.size(), QSize(80, 40));
  EXPECT_EQ(picture.depth(), 1);
  const struct {
    int x, y;
    bool black;
    const char* what;
  } points[] = {
      {10, 5, true, "the bar's first dot"},
      {29, 7, true, "the bar's last dot"},
      {30, 7, false, "past the bar"},
      {20, 6, false, "the bar under the reverse area"},
      {20, 2, true, "the paper under the reverse area"},
      {20, 11, false, "below both"},
      {40, 20, true, "the box's left edge"},
      {41, 20, true, "its second dot"},
      {42, 20, false, "inside the two-dot outline"},
      {59, 29, true, "the box's last dot"},
      {60, 30, false, "past the box"},
      {50, 20, false, "the middle of the box"},
  };
  for (const auto& p : points) EXPECT_EQ(Black(picture, p.x, p.y), p.black) << p.what;
}

TEST(FormPicture, StoredGraphicsTextsAndSymbolsWhereTheCommandsPutThem) {
  QImage mark(9, 4, QImage::Format_RGB32);
  mark.fill(Qt::white);
  for (int x = 0; x < 9; x += 2) mark.setPixel(x, x % 4, qRgb(0, 0, 0));
  // Bytes after the picture that look like a form end belong to the download all the same.
  const QByteArray payload = PcxFile(mark, false) + "\r\nP1,1\r\n\r\n";
  const QByteArray form = "GM\"Mark\"" + QByteArray::number(payload.size()) + "\n" + payload +
                          "N\r\nGG50,60,\"Mark\"\r\nA100,20,1,2,2,1,N,\"Hi\"\r\nB20,100,0,1,2,4,30,N,\"C1234\"\r\nP1,1\r\n";
  ASSERT_EQ(StreamForms(form).size(), 1);
  const QImage drawn = FormPicture(form, QSize(200, 200), 203);
  EXPECT_EQ(Mismatches(drawn, mark, QPoint(50, 60)), 0);

  // Font 2 twice as wide, turned a quarter clockwise about its anchor: its top-left corner.
  const QImage glyphs = PrinterFontPreview("Hi", 203, 2, PrinterFontFileData(203));
  const QImage wide = glyphs.scaled(glyphs.width() * 2, glyphs.height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  const QImage turned = wide.transformed(QTransform().rotate(90));
  EXPECT_EQ(Mismatches(drawn, turned, QPoint(100 - turned.width() + 1, 20)), 0);

  // Code 128 with the code sets the printer chooses for "C1234", its first bar at the anchor.
  QByteArray syntax;
  TDataCheck check{};
  ASSERT_TRUE(CheckCode128AutoData("C1234", 2, 30, false, check, &syntax));
  QImage bars = NewBarRaster(SymbolWidth(bcCode128, syntax, 2, 4) + 2, 30);
  ASSERT_TRUE(DrawSymbol(bcCode128, syntax, 2, 4, 30, bars));
  EXPECT_EQ(Mismatches(drawn, bars.copy(1, 0, bars.width() - 1, 30).convertToFormat(QImage::Format_RGB32), QPoint(20, 100)), 0);
  EXPECT_TRUE(Black(drawn, 20, 100));
}

// The printer's Code 128 reads as the data sent, whatever letter it starts with: its bars are
// those of the designer's automatic symbol of the same text.
TEST(FormPicture, PrinterCode128ReadsAsTheDataSent) {
  for (const char* data : {"A-1", "B123", "C1234", "Code128 x", "ABCDEFGHIJ1234567890"}) {
    const QByteArray form = QByteArray("N\r\nB20,10,0,1,2,4,60,N,\"") + data + "\"\r\nP1,1\r\n";
    const QImage drawn = FormPicture(form, QSize(700, 90), 203);
    EXPECT_EQ(test::Decode(drawn, ZXing::BarcodeFormat::Code128), data) << data;

    QByteArray syntax;
    TDataCheck check{};
    ASSERT_TRUE(CheckCode128AutoData(data, 2, 60, false, check, &syntax));
    const QImage bars = test::Draw(bcCode128, syntax, 2, 4, 60);
    EXPECT_EQ(Mismatches(drawn, bars.copy(1, 0, bars.width() - 1, 60).convertToFormat(QImage::Format_RGB32),
                         QPoint(20, 10)),
              0)
        << data;
  }
}

TEST(CommandStream, FormsAndFields) {
  const QByteArray stream = "N\r\nA1,2,0,1,1,1,N,\"a,b\"\r\nP1,2\r\nFK\"x\"\r\nFS\"x\"\r\nFE\r\nQ80,0\r\nrest";
  const QList<QByteArrayView> forms = StreamForms(stream);
  ASSERT_EQ(forms.size(), 3);
  EXPECT_TRUE(forms[0].endsWith("P1,2\r\n"));
  EXPECT_TRUE(forms[1].endsWith("FE\r\nQ80,0\r\n"));  // a stored form printed offline
  EXPECT_EQ(forms[2], QByteArrayView("rest"));
  EXPECT_EQ(CommandFields("A1,2,0,1,1,1,N,\"a,b\"", 1),
            (QList<QByteArray>{"1", "2", "0", "1", "1", "1", "N", "a,b"}));
}

}  // namespace
}  // namespace stikora
