/*
 * Draws the readable text of a barcode into rasters, either with a QFont or with glyphs from
 * printer font data. TLineUnits first turns millimetres and points into printer dots or zoomed
 * screen pixels. Ordinary text becomes a raster of its own, with its gap to the bars split into
 * padding and overlap, while EAN/UPC digits go to module positions taken from one table. That
 * table also decides which types count as EAN/UPC.
 */
#include "barcode/BarCodeLine.h"

#include <QFontMetrics>
#include <QPainter>
#include <array>
#include <cmath>
#include <numbers>

#include "barcode/LinearEncoder.h"
#include "base/LegacyCodePage.h"
#include "objects/CharAdvances.h"
#include "objects/PrinterFont.h"
#include "objects/TextLayout.h"
#include "objects/TextRender.h"
#include "objects/Units.h"

namespace stikora {
namespace {

// Overhang of an italic line: its height times tan 11 degrees.
int ItalicOverhang(const TTextFont& font, int height) {
  // A height of 20 gives 20 * 0.194 = 3.9, so 4 extra pixels.
  return font.Italic() ? RoundToInt(height * std::tan(11.0 * std::numbers::pi / 180.0)) : 0;
}

// Module positions of the digits under EAN/UPC bars (ISO/IEC 15420 layouts as this program
// prints them); kRightAligned puts the digit against the right edge instead.
constexpr int kRightAligned = -1;
// Only the first count positions are meaningful; shorter layouts leave the rest of the array at
// zero, so loops must stop at count.
struct TDigitLayout {
  TBarCodeType type;
  int symbolModules;  // width of the symbol in modules (the printer-font raster's width)
  std::array<int, 13> positions;
  int count;
};
constexpr TDigitLayout kDigitLayouts[] = {
    {bcCodeEAN13, 104, {0, 12, 19, 26, 33, 40, 47, 59, 66, 73, 80, 87, 94}, 13},
    {bcCodeEAN8, 67, {3, 10, 17, 24, 36, 43, 50, 57}, 8},
    {bcCodeUPCA, 113, {0, 19, 26, 33, 40, 47, 59, 66, 73, 80, 87, kRightAligned}, 12},
    {bcCodeUPCE, 69, {0, 12, 19, 26, 33, 40, 47, kRightAligned}, 8},
};

const TDigitLayout* DigitLayout(TBarCodeType type) {
  for (const TDigitLayout& l : kDigitLayouts)
    if (l.type == type) return &l;
  return nullptr;
}

// Draws characters one by one at the given left edges, baseline at y + ascent, transparent.
void DrawCharacters(QImage& image, const QFont& font, QColor colour, const QStringList& chars,
                    const std::vector<int>& xs, int y) {
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.setFont(font);
  p.setPen(colour);
  const int baseline = y + QFontMetrics(font).ascent();
  for (int i = 0; i < chars.size(); ++i) p.drawText(QPoint(xs[size_t(i)], baseline), chars[i]);
}

int Sum(const std::vector<int>& v) {
  int s = 0;
  for (int x : v) s += x;
  return s;
}

// A white raster; sizes from damaged values are cut to what any label needs.
// Splits a gap to the bars into the part inside the line's raster and the overlap with the
// bars. A gap that would leave no line at all (gap + height not positive) counts as 0.
struct TGapSplit {
  int inside = 0;
  int overlap = 0;
};
// With a height of 12, a gap of 5 gives inside 5, a gap of -4 gives overlap -4, and a gap of -12
// gives neither.
TGapSplit SplitGap(int gap, int height) {
  if (gap + height <= 0) return {};
  return gap >= 0 ? TGapSplit{gap, 0} : TGapSplit{0, gap};
}

// Both sides are at least 1, so empty text still yields a valid image. The height limit depends on
// the clamped width, which keeps the pixel count within kMaxBitmapPixels.
QImage WhiteImage(int width, int height) {
  width = std::clamp(width, 1, kMaxBitmapSide);
  height = std::clamp(height, 1, int(std::min<qint64>(kMaxBitmapSide, kMaxBitmapPixels / width)));
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

}  // namespace

// 10 mm are 80 dots at 203 dpi, or 38 pixels at 96 ppi and zoom 1.
int TLineUnits::FromMm(double mm) const {
  return forPrint ? RoundToInt(prnDpi * mm / 25.4) : RoundToInt(screenPpi * mm * 10 * zoom / 254);
}

// For print the result is still in points, enlarged so that EmPixels at screen ppi yields dots: 10
// points at 203 dpi and 96 ppi become 21, and EmPixels makes 28 of them.
int TLineUnits::ScaledPoints(int points) const {
  return forPrint ? RoundToInt(double(points) * prnDpi / screenPpi) : RoundToInt(points * zoom);
}

int TLineUnits::EmPixels(int points) const { return RoundToInt(points * screenPpi / 72.0); }

TLineRaster RenderOutlineLine(const TOutlineLine& line, const TLineUnits& units) {
  const QStringList chars = SplitCharacters(line.text);
  const QFont font = MakeDrawingFont(line.font, units.EmPixels(units.ScaledPoints(line.font.Size)), 100);
  const QFontMetrics fm(font);
  const int textHeight = fm.ascent() + fm.descent();  // the height of a label showing "8"
  std::vector<int> advances = CharAdvances(font, chars);
  const int natural = Sum(advances);
  const int n = int(chars.size());

  int width = 0;
  int target = natural;
  // Spreading only widens. Text already as wide as the symbol takes the other branch and may
  // extend past the bars.
  if (line.spread && natural < line.symbolWidth) {
    width = target = line.symbolWidth;
  } else {
    // The width the line has at the unscaled size, scaled like the bars.
    const int w0 = Sum(CharAdvances(MakeDrawingFont(line.font, units.EmPixels(line.font.Size), 100), chars));
    // Font metrics do not grow exactly with the size, so the target comes from the unscaled width;
    // this keeps the line's proportion to the bars the same at different zooms.
    target = units.forPrint ? RoundToInt(double(w0) * units.prnDpi / units.screenPpi) : RoundToInt(w0 * units.zoom);
    width = target + ItalicOverhang(line.font, textHeight);
  }
  // The difference to the target is spread over the gaps between characters.
  std::vector<int> xs(size_t(n), 0);
  // n characters have n - 1 gaps; the max keeps the count at zero for empty text.
  const std::vector<int> shares = SpreadEvenly(target - natural, std::max(n - 1, 0));
  for (int i = 1; i < n; ++i) xs[size_t(i)] = xs[size_t(i - 1)] + advances[size_t(i - 1)] + shares[size_t(i - 1)];

  const TGapSplit gap = SplitGap(units.FromMm(line.labelDistance), textHeight);
  QImage image = WhiteImage(width, textHeight + gap.inside);
  DrawCharacters(image, font, line.font.Color, chars, xs, line.above ? 0 : gap.inside);
  if (HasHandDrawnUnderline(line.font.FaceName) && line.font.Underline()) {
    // Its centre lies 2 pixels plus half its width above the bottom edge.
    const int thickness = std::max(1, RoundToInt(line.font.Size * units.zoom * 4 / 3 * 0.048));
    // With a thickness of 4 the centre is at height - 4 and the bar fills rows height - 6 to
    // height - 3, leaving 2 rows below it.
    const int centre = image.height() - 2 - thickness / 2;
    QPainter p(&image);
    p.fillRect(0, centre - thickness / 2, image.width(), thickness, line.font.Color);
  }
  return {image, gap.overlap};
}

bool IsEanUpc(TBarCodeType type) { return DigitLayout(type) != nullptr; }

// Six UPC-E data digits become eight characters: the leading 0, the six digits and the check
// digit, matching the eight positions in the table.
QString EanUpcDigits(TBarCodeType type, const QString& text) {
  const QByteArray check = CheckValue(type, ToLegacy(text));
  if (check.isEmpty()) return {};
  const QString digits = text + QString::fromLatin1(check);
  return type == bcCodeUPCE ? QStringLiteral("0") + digits : digits;
}

TEanUpcLayout LayOutEanUpcDigits(TBarCodeType type, const QString& digits, const QImage& bars, int barHeight,
                                 int barNarrow, const TBarCodeFont& font, double labelDistance,
                                 const TLineUnits& units) {
  const TDigitLayout* layout = DigitLayout(type);
  const QFont qfont = MakeDrawingFont(font, units.EmPixels(units.ScaledPoints(font.Size)), 100);
  const QFontMetrics fm(qfont);
  const int textHeight = fm.ascent() + fm.descent();
  int gap = units.FromMm(labelDistance);
  if (gap + textHeight < 0) gap = 0;
  // The least band below the bars is 1.8 mm: 7 pixels at 96 ppi and zoom 1.
  const int minimumBand = RoundToInt((units.forPrint ? units.prnDpi : units.screenPpi) * 1.8 / 25.4 * units.zoom);

  TEanUpcLayout out;
  // In a band that is too thin the picture keeps the height of the bar raster and the digits are
  // drawn over its lower part. With a minimum of 7, text 12 high and a gap of -6 leave 6, so this
  // applies.
  const bool intoGuards = textHeight + gap < minimumBand;
  const int height = intoGuards ? bars.height() : textHeight + barHeight + gap;
  out.showTextHeight = intoGuards ? 0 : textHeight + gap;
  out.picture = WhiteImage(bars.width() + ItalicOverhang(font, textHeight), height);
  {
    QPainter p(&out.picture);
    p.drawImage(0, 0, bars);
  }
  if (!layout) return out;
  // barNarrow is in printer dots. The module stays fractional and only the finished position is
  // rounded: 2 dots at 203 dpi are 0.946 pixels at 96 ppi, so module 94 lands on 89, whereas a
  // module rounded to 1 would put it on 94.
  const double module = barNarrow * units.zoom * (units.forPrint ? 1.0 : double(units.screenPpi) / units.prnDpi);
  // Cut to the layout's count, so that surplus digits cannot index past the positions.
  const QStringList chars = SplitCharacters(digits).mid(0, layout->count);
  std::vector<int> xs;
  for (int i = 0; i < chars.size(); ++i) {
    const int m = layout->positions[size_t(i)];
    xs.push_back(m == kRightAligned ? out.picture.width() - fm.horizontalAdvance(QLatin1Char('8')) - 1
                                    : RoundToInt(m * module));
  }
  DrawCharacters(out.picture, qfont, font.Color, chars, xs, barHeight + gap);
  // The separate band reuses the same left edges, so its digits line up with those in the picture.
  out.digits = WhiteImage(out.picture.width(), textHeight);
  DrawCharacters(out.digits, qfont, font.Color, chars, xs, 0);
  return out;
}

// Works in printer dots throughout, without zoom. EAN/UPC types return early with an overlap of 0,
// and labelDistance and above have no effect on them.
TLineRaster RenderPrinterLine(TBarCodeType type, const QString& text, int fontIdx, int barNarrow, double labelDistance,
                              bool above, int prnDpi) {
  const QByteArray fileData = PrinterFontFileData(prnDpi);
  const QSize cell = PrinterFontCell(prnDpi, fontIdx);
  if (const TDigitLayout* layout = DigitLayout(type)) {
    const QByteArray digits = EanUpcDigits(type, text).toLatin1();
    QImage image = WhiteImage(barNarrow * layout->symbolModules, cell.height());
    for (int i = 0; i < std::min<int>(digits.size(), layout->count); ++i) {
      const int m = layout->positions[size_t(i)];
      // A UPC-A symbol with barNarrow 2 is 226 dots wide, so with 8-dot cells its last digit
      // starts at 217.
      const int x = m == kRightAligned ? image.width() - cell.width() - 1 : m * barNarrow;
      DrawPrinterGlyph(image, x, 0, static_cast<unsigned char>(digits[i]), prnDpi, fontIdx, fileData);
    }
    return {image, 0};
  }
  const QByteArray bytes = ToLegacy(text);
  const TGapSplit gap = SplitGap(RoundToInt(prnDpi * labelDistance / 25.4), cell.height());
  // Keeps the line's width within 32767 dots: 12-dot cells allow 2730 bytes, and the rest is not
  // drawn. The max prevents a division by zero when the cell has no width.
  const int count = std::min<int>(bytes.size(), 32767 / std::max(cell.width(), 1));
  QImage image = WhiteImage(count * cell.width(), cell.height() + gap.inside);
  for (int i = 0; i < count; ++i)
    DrawPrinterGlyph(image, i * cell.width(), above ? 0 : gap.inside, static_cast<unsigned char>(bytes[i]), prnDpi,
                     fontIdx, fileData);
  return {image, gap.overlap};
}

}  // namespace stikora
