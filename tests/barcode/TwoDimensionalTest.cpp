// PDF417 and QR symbols of the barcode object, and the QR encoder call behind it.

#include <gtest/gtest.h>

#include <vector>

#include "barcode/QREncode.h"
#include "BarcodeTestSupport.h"
#include "base/LegacyCodec.h"

namespace stikora {
namespace {

using ZXing::BarcodeFormat;

struct QrCall {
  std::vector<std::uint8_t> work = std::vector<std::uint8_t>(kQrWorkBufferSize);
  std::vector<std::uint8_t> out = std::vector<std::uint8_t>(kQrOutputBufferSize, 0);
  int side = 0;

  QrCall(const QByteArray& request, int moduleSize = 3, int model = 2, int kanji = 0) {
    side = QRencode(work.data(), out.data(), moduleSize, model, kanji, request.constData());
  }
  // The dots as a picture, black for a set bit.
  QImage Picture() const {
    QImage image(std::max(side, 1), std::max(side, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    const int rowBytes = (side + 7) / 8;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        if (out[size_t(y * rowBytes + x / 8)] & (0x80 >> (x % 8))) image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
  }
};

TEST(QrEncoder, SideIsModulesTimesModuleSize) {
  // 25 alphanumeric characters need version 2 at level M: 25 modules.
  QrCall call("MA,ABCDEFGHIJKLMNOPQRSTUVWXY", 3);
  EXPECT_EQ(call.side, 75);
  EXPECT_EQ(test::Decode(call.Picture(), BarcodeFormat::QRCode), "ABCDEFGHIJKLMNOPQRSTUVWXY");
  // Nothing is written beyond S rows of ceil(S/8) bytes.
  for (size_t i = 75 * 10; i < call.out.size(); ++i) ASSERT_EQ(call.out[i], 0) << i;
  // Every row has its bits only in the first 75 columns.
  for (int y = 0; y < 75; ++y) EXPECT_EQ(call.out[size_t(y * 10 + 9)] & 0x1F, 0) << y;
}

TEST(QrEncoder, RequestsThatFail) {
  const struct {
    QByteArray request;
    int moduleSize;
    int model;
    int expected;
  } cases[] = {
      {"XA,data", 3, 2, -1},                       // unknown level
      {"M9A,data", 3, 2, -1},                      // no mask 9
      {"MX,data", 3, 2, -1},                       // neither automatic nor manual input
      {"MA,", 3, 2, -1},                           // no data
      {"MAdata", 3, 2, -1},                        // no comma
      {"MA,data", 0, 2, -1},                       // module size below 1
      {"MA,data", 3, 3, -1},                       // no model 3
      {"MM,Nabc", 3, 2, -1},                       // manual numeric segment with letters
      {"MM,B0009abc", 3, 2, -1},                   // byte count beyond the data
      {"MM,Xabc", 3, 2, -1},                       // unknown segment mode
      {"MA," + QByteArray(8000, '1'), 3, 2, -2},   // more than a symbol holds
      {"LA," + QByteArray(2000, 'a'), 40, 2, -3},  // too large for the output buffer
  };
  for (const auto& c : cases)
    EXPECT_EQ(QrCall(c.request, c.moduleSize, c.model).side, c.expected) << c.request.left(12).toStdString();
}

TEST(QrEncoder, MasksAndModels) {
  // Every fixed mask gives a readable symbol of its own.
  std::vector<QImage> pictures;
  for (char mask = '0'; mask <= '7'; ++mask) {
    QrCall call(QByteArray("Q") + mask + "A,MASK TEST 123");
    ASSERT_GT(call.side, 0);
    EXPECT_EQ(test::Decode(call.Picture(), BarcodeFormat::QRCode), "MASK TEST 123") << mask;
    for (const QImage& other : pictures) EXPECT_NE(call.Picture(), other) << mask;
    pictures.push_back(call.Picture());
  }
  // Model 1 asks for the same symbol as model 2.
  EXPECT_EQ(QrCall("MA,model", 3, 1).Picture(), QrCall("MA,model", 3, 2).Picture());
}

TEST(QrEncoder, ManualSegments) {
  QrCall call("HM,N0123,AABC $,B0005a,b,c,K\x88\x9f");
  ASSERT_GT(call.side, 0);
  EXPECT_EQ(test::Decode(call.Picture(), BarcodeFormat::QRCode), "0123ABC $a,b,c\xE4\xBA\x9C");  // 0x889F is 亜
}

TEST(QrEncoder, JapaneseKanjiTakeKanjiMode) {
  QByteArray sjis;
  ASSERT_TRUE(ConvertEncoding("UTF-8", "SHIFT_JIS", QString(60, QChar(0x6F22)).toUtf8(), sjis, nullptr));
  const int asKanji = QrCall("MA," + sjis, 1, 2, 1).side;
  const int asBytes = QrCall("MA," + sjis, 1, 2, 0).side;
  EXPECT_EQ(asKanji, 41);  // 60 x 13 bits: version 6
  EXPECT_EQ(asBytes, 45);  // 120 bytes: version 7
}

TEST(QrSymbol, ObjectRendersAndDecodes) {
  const struct {
    QString data;
    int language;
  } cases[] = {
      {"0123456789012345678901234567890", 0},
      {"HELLO WORLD $%*+-./:", 0},
      {"hello, world; bytes & symbols!", 0},
      {QString::fromUtf8("漢字テスト、日本語のデータ"), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data.toStdString());
    for (int dpi : {203, 300})
      for (int angle : {0, 90}) {
        TOABarCode b(nullptr);
        b.SetIsRefresh(0);
        b.SetBarCodeType(bcCodeQR);
        b.SetData(c.data);
        b.SetQRLanguage(c.language);
        b.SetPrnDPI(dpi);
        b.SetAngle(angle);
        b.SetIsRefresh(1);
        EXPECT_EQ(test::DecodePrinted(b, BarcodeFormat::QRCode), c.data.toStdString()) << dpi << " " << angle;
      }
  }
}

TEST(QrSymbol, RasterAndControlSize) {
  TOABarCode b(nullptr);
  b.SetBarCodeType(bcCodeQR);
  b.SetData("ABCDEFGHIJKLMNOPQRSTUVWXY");  // 25 modules at 3 dots: S = 75
  EXPECT_EQ(b.DstBitmap().size(), QSize(80, 80));
  EXPECT_EQ(b.BoundsRect().size(), QSize(std::lrint(80 * 96 / 203.0), std::lrint(80 * 96 / 203.0)));
  EXPECT_EQ(b.OrgBitmap().size(), b.BoundsRect().size());
  // The dots beyond S stay white.
  EXPECT_EQ(test::DarkPixels(b.DstBitmap(), QRect(75, 0, 5, 80)), 0);
  EXPECT_EQ(test::DarkPixels(b.DstBitmap(), QRect(0, 75, 80, 5)), 0);
  b.SetQRPrn(1);  // one pixel per dot
  EXPECT_EQ(b.BoundsRect().size(), QSize(80, 80));
  b.SetQRPrn(0);  // stores only
  EXPECT_EQ(b.BoundsRect().size(), QSize(80, 80));
}

TEST(QrSymbol, RequestString) {
  TOABarCode b(nullptr);
  b.SetBarCodeType(bcCodeQR);
  EXPECT_EQ(b.QRRequest(), "MA,1234567890");
  const qint64 before = b.DstBitmap().cacheKey();
  b.SetQRErrLevel("H");
  EXPECT_EQ(b.QRRequest(), "HA,1234567890");
  EXPECT_NE(b.DstBitmap().cacheKey(), before);  // rebuilt at the new level
  b.SetQRMaskNo("3");
  EXPECT_EQ(test::DecodePrinted(b, BarcodeFormat::QRCode), "1234567890");
  // Manual input of plain text is no segment list: the encoder refuses it and the picture stays.
  const qint64 shown = b.DstBitmap().cacheKey();
  b.SetQRDataInputModel(QLatin1Char('M'));
  EXPECT_EQ(b.QRRequest(), "H3M,1234567890");
  EXPECT_EQ(b.DstBitmap().cacheKey(), shown);
  b.SetData("N987654");
  EXPECT_EQ(test::DecodePrinted(b, BarcodeFormat::QRCode), "987654");
  // Chinese data goes as legacy code page bytes; Japanese through Shift-JIS.
  b.SetData(QString::fromUtf8("文"));
  b.SetQRDataInputModel(QLatin1Char('A'));
  EXPECT_EQ(b.QRRequest(), QByteArray("H3A,\xCE\xC4"));
  b.SetQRLanguage(1);
  EXPECT_EQ(b.QRRequest(), QByteArray("H3A,\x95\xB6"));
  // A character Shift-JIS lacks keeps the legacy code page bytes instead of turning into "?".
  b.SetData(QString::fromUtf8("们"));
  EXPECT_EQ(b.QRRequest(), QByteArray("H3A,\xC3\xC7"));
}

TEST(QrSymbol, EmptyDataKeepsThePicture) {
  TOABarCode b(nullptr);
  b.SetBarCodeType(bcCodeQR);
  const qint64 before = b.DstBitmap().cacheKey();
  b.SetData("");
  EXPECT_EQ(b.DstBitmap().cacheKey(), before);
}

TEST(Pdf417Symbol, RendersThroughStripecodeAndDecodes) {
  TOABarCode b(nullptr);
  b.SetBarCodeType(bcCodePDF417);
  // 3 columns, full: 17 * 3 + 69 = 120 modules of 2 dots; rows of 7 dots (5 rows grow to what
  // the data and 16 check codewords need).
  EXPECT_EQ(b.DstBitmap().width(), 8 * 30 + 1);
  EXPECT_EQ(b.DstBitmap().height() % 7, 1);
  EXPECT_EQ(b.Width(), std::lrint(241 * 96 / 203.0));
  EXPECT_EQ(b.ErrFlag(), 0);
  for (int dpi : {203, 300})
    for (int angle : {0, 90}) {
      b.SetPrnDPI(dpi);
      b.SetAngle(angle);
      EXPECT_EQ(test::DecodePrinted(b, BarcodeFormat::PDF417), "1234567890") << dpi << " " << angle;
      b.SetSysPrn(0);
      b.SetPDF417Prn(0);
    }
  b.SetAngle(0);
  b.SetData("Stikora PDF417 with text, digits 0123456789012345 and more");
  EXPECT_EQ(test::DecodePrinted(b, BarcodeFormat::PDF417),
            "Stikora PDF417 with text, digits 0123456789012345 and more");
}

TEST(Pdf417Symbol, PrnFlagSizesOnePixelPerDot) {
  TOABarCode b(nullptr);
  b.SetBarCodeType(bcCodePDF417);
  b.SetPDF417Prn(1);        // stores only
  b.SetPDF417Trunct(true);  // 17 * 3 + 35 = 86 modules: 172 dots
  EXPECT_EQ(b.DstBitmap().width(), 8 * 22 + 1);
  EXPECT_EQ(b.BoundsRect().size(), b.DstBitmap().size());
}

TEST(Pdf417Symbol, FailureSetsErrFlagAndKeepsThePicture) {
  TOABarCode b(nullptr);
  b.SetBarCodeType(bcCodePDF417);
  b.SetPDF417Cels(30);
  b.SetData(QByteArray(1000, 'a'));  // 500 text codewords
  ASSERT_EQ(b.ErrFlag(), 0);
  const qint64 before = b.DstBitmap().cacheKey();
  b.SetPDF417ECClevel(8);  // 512 check codewords leave room for 415 data codewords
  EXPECT_EQ(b.ErrFlag(), 1);
  EXPECT_EQ(b.DstBitmap().cacheKey(), before);
  // Without rows and columns no picture is built at all.
  b.SetErrFlag(0);
  b.SetPDF417ECClevel(2);
  const qint64 good = b.DstBitmap().cacheKey();
  b.SetPDF417RowCol(false);
  EXPECT_EQ(b.DstBitmap().cacheKey(), good);
  EXPECT_EQ(b.ErrFlag(), 0);
}

}  // namespace
}  // namespace stikora
