// stikora-cli render: each sample label as its printer receives it, compared with the graphics
// its own print stream downloads (read back with the tests' own PCX reader), its symbols read
// by ZXing; the designer's picture; the PDF page.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/CliRun.h"
#include "printing/CommandTestSupport.h"

namespace stikora {
namespace {

using test::ReadBytes;
using test::RunCli;

// Renders labels to PNG and PDF through the command-line program and checks the results by
// separate means. For the printer's picture the same label is also printed to a file: Graphics
// takes the downloaded graphics and their positions out of that stream, and each one must agree
// with the picture dot for dot. Symbols then has ZXing read the picture, so its codes must hold
// the right text as well. The remaining tests check picture and page sizes and refused arguments.
// A test gets its label from Built first, since the program renders the built file and not the
// JSON description.
struct TPlaced {
  int x, y;
  QByteArray name;
};

// The graphics a stream stores ("GM\"name\"size" LF, then the file) and where it places them.
void Graphics(const QByteArray& stream, std::map<QByteArray, QByteArray>& stored, std::vector<TPlaced>& placed) {
  qsizetype at = 0;
  while ((at = stream.indexOf("GM\"", at)) >= 0) {
    // The name starts three bytes after the match, past GM and the opening quote. For GM"Title"512
    // the name is Title, and the 512 bytes after the LF are the file.
    const qsizetype close = stream.indexOf('"', at + 3), lf = stream.indexOf('\n', at);
    const QByteArray name = stream.mid(at + 3, close - at - 3);
    const int size = stream.mid(close + 1, lf - close - 1).toInt();
    // A later download under the same name replaces the earlier one.
    stored[name] = stream.mid(lf + 1, size);
    // Jumping over the file keeps a chance GM" inside its binary data from being read as another
    // command.
    at = lf + 1 + size;
  }
  static const QRegularExpression gg(QStringLiteral("\r\nGG(\\d+),(\\d+),\"([^\"]*)\""));
  for (auto m = gg.globalMatch(QString::fromLatin1(stream)); m.hasNext();) {
    const QRegularExpressionMatch g = m.next();
    placed.push_back({g.captured(1).toInt(), g.captured(2).toInt(), g.captured(3).toLatin1()});
  }
}

// Compares by darkness, so a one-bit picture and a graphic of another pixel format can be set side
// by side. The point must lie inside the image, as QImage::pixel is undefined outside it.
bool Black(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// Every symbol ZXing finds, with a white border for its quiet zone.
std::set<std::string> Symbols(const QImage& picture) {
  // The border is added on all four sides: a picture of 800 x 560 becomes 880 x 640.
  const int quiet = 40;
  QImage grey(picture.width() + 2 * quiet, picture.height() + 2 * quiet, QImage::Format_Grayscale8);
  grey.fill(255);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (Black(picture, x, y)) grey.scanLine(y + quiet)[x + quiet] = 0;
  ZXing::DecodeHints hints;
  // Without downscaling, a symbol has to be readable at the picture's own resolution. Turned
  // symbols are accepted, and at most ten are reported.
  hints.setTryDownscale(false).setTryRotate(true).setMaxNumberOfSymbols(10);
  // As a set, the result does not depend on the order of finding, and a text carried by two
  // symbols counts once.
  std::set<std::string> found;
  // QImage pads its lines to a multiple of four bytes, so ZXing needs the line length besides the
  // width: 881 grey pixels take up 884 bytes.
  for (const ZXing::Result& r :
       ZXing::ReadBarcodes({grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine())}, hints))
    if (r.isValid()) found.insert(r.text());
  return found;
}

class CliRender : public ::testing::Test {
 protected:
  // The label is named after its description, Product.json giving Product.zkf, so several samples
  // fit in one directory. The check is an EXPECT because ASSERT cannot be used in a function that
  // returns a value.
  QString Built(const QString& description) {
    const QString label = dir.filePath(QFileInfo(description).baseName() + QStringLiteral(".zkf"));
    const test::TCliResult built = RunCli({QStringLiteral("build"), description, QStringLiteral("-o"), label}, dir.path());
    EXPECT_EQ(built.code, 0) << built.err.toStdString();
    return label;
  }
  QTemporaryDir dir;
};

TEST_F(CliRender, EverySampleAsItsPrinterReceivesIt) {
  // What each sample's symbols hold, in the first label of a print.
  const std::map<QString, std::set<std::string>> symbols = {
      {QStringLiteral("AssetTag"), {"A-000100"}},
      {QStringLiteral("Product"), {"4001234500010"}},
      {QStringLiteral("SerialNumber"), {"0001"}},
      {QStringLiteral("TwoColumn"), {"0001"}},
      {QStringLiteral("Shipping"), {"SHIP0012345", "4006381333931", "https://example.org/track/SHIP0012345"}},
  };
  const QFileInfoList samples =
      QDir(QStringLiteral(STIKORA_SOURCE_DIR "/tools/samples")).entryInfoList({QStringLiteral("*.json")}, QDir::Files);
  // With no samples found the loop would check nothing and the test would still pass.
  ASSERT_GE(samples.size(), 2);
  for (const QFileInfo& sample : samples) {
    SCOPED_TRACE(sample.baseName().toStdString());
    const QString label = Built(sample.filePath());
    const QString png = dir.filePath(sample.baseName() + QStringLiteral(".png"));
    const test::TCliResult rendered = RunCli({QStringLiteral("render"), label, QStringLiteral("--print"), QStringLiteral("-o"), png}, dir.path());
    ASSERT_EQ(rendered.code, 0) << rendered.err.toStdString();
    const QString stream = dir.filePath(sample.baseName() + QStringLiteral(".txt"));
    // The option --no-save leaves the label's counters where they are.
    ASSERT_EQ(RunCli({QStringLiteral("print"), label, QStringLiteral("--no-save"), QStringLiteral("--port"), QStringLiteral("file:") + stream},
                     dir.path()).code, 0);
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.depth(), 1) << "one bit per pixel";

    std::map<QByteArray, QByteArray> stored;
    std::vector<TPlaced> placed;
    Graphics(ReadBytes(stream), stored, placed);
    ASSERT_FALSE(placed.empty());
    for (const TPlaced& p : placed) {
      SCOPED_TRACE(p.name.toStdString());
      // The test's own reader of what the stream downloads.
      const QImage graphic = test::DecodePcx(stored[p.name]);
      // A null image has no pixels, so the loops below would not run and would report no
      // difference.
      ASSERT_FALSE(graphic.isNull());
      // Counts a mismatch either way, black for white or white for black. Dots of a graphic that
      // lie beyond the picture's edge are not compared.
      int differ = 0;
      for (int y = 0; y < graphic.height(); ++y)
        for (int x = 0; x < graphic.width(); ++x)
          if (picture.rect().contains(p.x + x, p.y + y) && Black(picture, p.x + x, p.y + y) != Black(graphic, x, y)) ++differ;
      EXPECT_EQ(differ, 0);
    }
    // at() throws for a name the map lacks, so a sample added to the folder needs an entry above.
    EXPECT_EQ(Symbols(picture), symbols.at(sample.baseName()));
  }
}

TEST_F(CliRender, PictureSizes) {
  const QString label = Built(QStringLiteral(STIKORA_SOURCE_DIR "/tools/samples/Shipping.json"));  // 100 x 70 mm
  // The ending of out selects the format, .png or .pdf.
  const auto render = [&](QStringList more, const QString& out) {
    const test::TCliResult run = RunCli(QStringList{QStringLiteral("render"), label, QStringLiteral("-o"), out} + more, dir.path());
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
  };
  // In printer dots at 203 dpi, and in screen pixels at 96 per inch and the zoom asked for.
  render({QStringLiteral("--print")}, dir.filePath(QStringLiteral("print.png")));
  // This is 8 dots to the millimetre: 100 x 8 and 70 x 8.
  EXPECT_EQ(QImage(dir.filePath(QStringLiteral("print.png"))).size(), QSize(800, 560));
  render({QStringLiteral("--zoom"), QStringLiteral("100")}, dir.filePath(QStringLiteral("screen.png")));
  // 100 mm / 25.4 x 96 is 377.95 pixels; the tolerance of 1 allows for rounding either way. Twice
  // the zoom gives 755.9.
  EXPECT_NEAR(QImage(dir.filePath(QStringLiteral("screen.png"))).width(), 378, 1);
  render({QStringLiteral("--zoom"), QStringLiteral("200")}, dir.filePath(QStringLiteral("screen2.png")));
  EXPECT_NEAR(QImage(dir.filePath(QStringLiteral("screen2.png"))).width(), 756, 1);

  // One page of the label's size, 100 x 70 mm in points, whichever way it is drawn.
  for (const bool print : {false, true}) {
    SCOPED_TRACE(print);
    // The flag is written as a digit, so the two passes use different files, label0.pdf and
    // label1.pdf.
    const QString pdf = dir.filePath(QStringLiteral("label%1.pdf").arg(print));
    render(print ? QStringList{QStringLiteral("--print")} : QStringList{}, pdf);
    const QString text = QString::fromLatin1(ReadBytes(pdf));
    ASSERT_TRUE(text.startsWith(QStringLiteral("%PDF")));
    // The [^s] leaves out /Type /Pages, the node of the page tree, which would otherwise count as
    // a second page.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 1);
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)")).match(text);
    ASSERT_TRUE(box.hasMatch());
    // A point is 1/72 inch, which makes the page 283.46 points wide and 198.43 high.
    EXPECT_NEAR(box.captured(1).toDouble(), 100 / 25.4 * 72, 0.5);
    EXPECT_NEAR(box.captured(2).toDouble(), 70 / 25.4 * 72, 0.5);
  }
}

TEST_F(CliRender, WrongUseIsRefused) {
  const QString label = Built(QStringLiteral(STIKORA_SOURCE_DIR "/tools/samples/SerialNumber.json"));
  const struct {
    QStringList args;
    const char* says;
  } cases[] = {
      {{QStringLiteral("-o"), dir.filePath(QStringLiteral("x.bmp"))}, ".png or .pdf"},
      {{QStringLiteral("-o"), dir.filePath(QStringLiteral("x.png")), QStringLiteral("--zoom"), QStringLiteral("20")}, "--zoom"},
      // The sample has no data source to take a record from.
      {{QStringLiteral("-o"), dir.filePath(QStringLiteral("x.png")), QStringLiteral("--record"), QStringLiteral("2")}, "data source"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const test::TCliResult run = RunCli(QStringList{QStringLiteral("render"), label} + c.args, dir.path());
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << run.err.toStdString();
  }
  // Two of the refused calls name x.png as their output, and neither may leave a file behind.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.png"))));
}

}  // namespace
}  // namespace stikora
