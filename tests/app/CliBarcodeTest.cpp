// stikora-cli barcode: one symbol of every symbology ZXing reads, written as PNG and SVG and
// decoded; refused data exits 2 with the barcode dialog's reason.
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/Language.h"
#include "app/CliRun.h"
#include "barcode/BarcodeTestSupport.h"
#include "barcode/SymbolPicture.h"

namespace stikora {
namespace {

using test::RunCli;
using ZXing::BarcodeFormat;

struct TSymbolCase {
  const char* type;  // as the command line takes it
  QString data;
  ZXing::BarcodeFormat format;
  std::string text;  // what the symbol decodes to, where it comes from in the comment
  QStringList more;
};

// The SVG's rectangles drawn on white, one pixel per unit of its view box.
QImage SvgPixels(const QByteArray& svg) {
  const QRegularExpressionMatch box =
      QRegularExpression(QStringLiteral("viewBox=\"0 0 (\\d+) (\\d+)\"")).match(QString::fromUtf8(svg));
  if (!box.hasMatch()) return {};
  QImage image(box.captured(1).toInt(), box.captured(2).toInt(), QImage::Format_Grayscale8);
  image.fill(255);
  QPainter p(&image);
  static const QRegularExpression rect(
      QStringLiteral("<rect x=\"(\\d+)\" y=\"(\\d+)\" width=\"(\\d+)\" height=\"(\\d+)\"/>"));
  for (auto m = rect.globalMatch(QString::fromUtf8(svg)); m.hasNext();) {
    const QRegularExpressionMatch r = m.next();
    p.fillRect(r.captured(1).toInt(), r.captured(2).toInt(), r.captured(3).toInt(), r.captured(4).toInt(), Qt::black);
  }
  return image;
}

// A picture as the decoding helper reads rasters: one bit per pixel, index 1 black.
QImage Raster(const QImage& picture) {
  QImage mono(picture.size(), QImage::Format_Mono);
  mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  mono.fill(0);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (qGray(picture.pixel(x, y)) < 128) mono.setPixel(x, y, 1);
  return mono;
}

TEST(CliBarcode, EverySymbologyZXingReadsDecodesToItsData) {
  QTemporaryDir dir;
  ZXing::DecodeHints extended;
  const QStringList turned{QStringLiteral("--angle"), QStringLiteral("90")};
  const TSymbolCase cases[] = {
      {"bcCode128", QStringLiteral("Stikora-128"), BarcodeFormat::Code128, "Stikora-128", {QStringLiteral("--show-text")}},
      {"8", QStringLiteral("BY ORDINAL"), BarcodeFormat::Code128, "BY ORDINAL", {}},
      {"bccode39", QStringLiteral("CODE 39"), BarcodeFormat::Code39, "CODE 39", {QStringLiteral("--narrow"), QStringLiteral("3"), QStringLiteral("--wide"), QStringLiteral("7")}},
      // Code 39 with its mandatory check character: A 10 + B 11 + C 12 = 33, the character X.
      {"bcCodeHBIC", QStringLiteral("ABC"), BarcodeFormat::Code39, "ABCX", {}},
      {"bcCodeCodabar", QStringLiteral("40156"), BarcodeFormat::Codabar, "40156", {}},
      // ZXing reads Code 93 only with its two check characters, which the barcode dialog
      // always sets: so does the command line.
      {"bcCode93", QStringLiteral("CODE 93"), BarcodeFormat::Code93, "CODE 93", {}},
      // Dispatch as the dialog presets it: check digit on (1234567890123 gets 1), bars 5:12.
      {"bcCodeCYM", QStringLiteral("1234567890123"), BarcodeFormat::ITF, "12345678901231", {}},
      // Without its check digit the odd count of digits takes a leading 0.
      {"bcCodeCYM", QStringLiteral("1234567890123"), BarcodeFormat::ITF, "01234567890123", {QStringLiteral("--no-check")}},
      // The EAN/UPC check digits are computed: 400638133393 gets 1.
      {"bcCodeEAN13", QStringLiteral("400638133393"), BarcodeFormat::EAN13, "4006381333931", {QStringLiteral("--show-text")}},
      {"bcCodeEAN8", QStringLiteral("9638507"), BarcodeFormat::EAN8, "96385074", {}},
      {"bcCodeUPCA", QStringLiteral("03600029145"), BarcodeFormat::UPCA, "036000291452", {}},
      {"bcCodeUPCE", QStringLiteral("123456"), BarcodeFormat::UPCE, "01234565", {}},
      {"bcCodeInter25", QStringLiteral("123456"), BarcodeFormat::ITF, "123456", {}},
      // Interleaved 2 of 5 leaves the check digit to the user: 123456 gets 5, then a leading 0.
      {"bcCodeInter25", QStringLiteral("123456"), BarcodeFormat::ITF, "01234565", {QStringLiteral("--check")}},
      {"bcCodeUCCEAN128", QStringLiteral("0101234567890128"), BarcodeFormat::Code128, "0101234567890128", {}},
      {"bcCodeQR", QStringLiteral("https://example.org/?q=stikora"), BarcodeFormat::QRCode, "https://example.org/?q=stikora", {}},
      {"bcCodePDF417", QStringLiteral("PDF417 from the command line"), BarcodeFormat::PDF417, "PDF417 from the command line", {}},
      // Turned a quarter and at the other resolution, still the same symbol.
      {"bcCode128", QStringLiteral("TURNED"), BarcodeFormat::Code128, "TURNED", turned + QStringList{QStringLiteral("--dpi"), QStringLiteral("300")}},
  };
  for (const TSymbolCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.data.toStdString());
    for (const char* extension : {"png", "svg"}) {
      SCOPED_TRACE(extension);
      const QString out = dir.filePath(QStringLiteral("symbol.") + QLatin1String(extension));
      QFile::remove(out);
      const test::TCliResult run = RunCli(QStringList{QStringLiteral("barcode"), QStringLiteral("--type"), QLatin1String(c.type),
                                                      QStringLiteral("--data"), c.data, QStringLiteral("-o"), out} +
                                              c.more,
                                          dir.path());
      ASSERT_EQ(run.code, 0) << run.err.toStdString();
      QImage picture = QLatin1String(extension) == u"svg" ? SvgPixels(test::ReadBytes(out)) : QImage(out);
      ASSERT_FALSE(picture.isNull());
      if (c.more.contains(QStringLiteral("--angle"))) picture = picture.transformed(QTransform().rotate(-90));
      EXPECT_EQ(test::Decode(Raster(picture), c.format, extended), c.text);
    }
  }
}

TEST(CliBarcode, RefusedDataExitsTwoWithTheReason) {
  QTemporaryDir dir;
  // Without settings the tool speaks the desktop's language; expect its words.
  const int language = LanguageIndex();
  SetLanguageIndex(DesktopLanguageIndex(DesktopLocale()));
  const QString out = dir.filePath(QStringLiteral("x.png"));
  const struct {
    QStringList args;
    QString says;
  } cases[] = {
      // EAN-13 takes exactly 12 digits: the length hint of the barcode dialog.
      {{QStringLiteral("--type"), QStringLiteral("bcCodeEAN13"), QStringLiteral("--data"), QStringLiteral("12345")},
       DataCheckMessage(TDataCheck::BadLength).simplified()},
      {{QStringLiteral("--type"), QStringLiteral("bcCodeEAN8"), QStringLiteral("--data"), QStringLiteral("12A4567")},
       DataCheckMessage(TDataCheck::BadCharacter).simplified()},
      {{QStringLiteral("--type"), QStringLiteral("bcCodeNone"), QStringLiteral("--data"), QStringLiteral("1")}, QStringLiteral("unknown barcode type")},
      {{QStringLiteral("--type"), QStringLiteral("24"), QStringLiteral("--data"), QStringLiteral("1")}, QStringLiteral("unknown barcode type")},
      {{QStringLiteral("--type"), QStringLiteral("8"), QStringLiteral("--data"), QStringLiteral("1"), QStringLiteral("--angle"), QStringLiteral("45")}, QStringLiteral("--angle")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    const test::TCliResult run = RunCli(QStringList{QStringLiteral("barcode"), QStringLiteral("-o"), out} + c.args, dir.path());
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.simplified().contains(c.says)) << run.err.toStdString() << " / " << c.says.toStdString();
  }
  SetLanguageIndex(language);
  EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
}  // namespace stikora
