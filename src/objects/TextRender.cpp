#include "objects/TextRender.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>
#include <numeric>

#include "objects/ArcText.h"
#include "objects/CharAdvances.h"
#include "objects/ScreenPpi.h"
#include "objects/Units.h"

namespace stikora {
namespace {

int Sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }

// Em size of the text at zoom 1 (4/3 pixel per point).
int NaturalPixelSize(int pt) { return RoundToInt(pt * 4.0 / 3.0); }

// The stretch at which the characters' advances come closest to the wanted width.
int ChooseStretch(const TTextFont& font, int px, const QStringList& chars, int wanted) {
  const int natural = Sum(CharAdvances(MakeDrawingFont(font, px, 100), chars));
  if (natural <= 0 || wanted <= 0) return 100;
  const int guess = std::clamp(RoundToInt(100.0 * wanted / natural), 1, 4000);
  int best = guess;
  int bestError = std::abs(Sum(CharAdvances(MakeDrawingFont(font, px, guess), chars)) - wanted);
  for (int s : {guess - 1, guess + 1, guess - 2, guess + 2}) {
    if (s < 1 || s > 4000 || bestError == 0) continue;
    const int error = std::abs(Sum(CharAdvances(MakeDrawingFont(font, px, s), chars)) - wanted);
    if (error < bestError) best = s, bestError = error;
  }
  return best;
}

// Glyphs drawn filled, or collected into one outline path.
class TGlyphPen {
 public:
  TGlyphPen(QImage& image, const QFont& font, QColor color, bool outline)
      : painter_(&image), font_(font), color_(color), outline_(outline) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    painter_.setFont(font);
    painter_.setPen(color);
  }
  void Draw(int x, int baseline, const QString& c) {
    if (outline_)
      path_.addText(QPointF(x, baseline), font_, c);
    else
      painter_.drawText(QPoint(x, baseline), c);
  }
  QPainter& Painter() { return painter_; }
  void Finish() {
    if (outline_) painter_.strokePath(path_, QPen(color_, 1));
    painter_.end();
  }

 private:
  QPainter painter_;
  QFont font_;
  QColor color_;
  bool outline_;
  QPainterPath path_;
};

QImage WhiteImage(int w, int h) {
  w = std::clamp(w, 1, kMaxBitmapSide);
  h = std::clamp(h, 1, kMaxBitmapSide);
  if (static_cast<qint64>(w) * h > kMaxBitmapPixels) h = static_cast<int>(std::max<qint64>(1, kMaxBitmapPixels / w));
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

void DrawFreeText(const TTextRenderParams& p, const TTextLayout& lay, TTextRenderResult& r) {
  int width = 1;
  std::vector<const TLaidLine*> lines;
  if (lay.Measuring) {
    lines.push_back(&lay.Lines[static_cast<size_t>(lay.LongestLine)]);
  } else {
    for (const TLaidLine& line : lay.Lines) lines.push_back(&line);
  }
  for (const TLaidLine* line : lines) width = std::max(width, line->Width);
  const int n = static_cast<int>(lines.size());
  r.Image = WhiteImage(width, n * lay.TextHeight + (n - 1) * (lay.LineStep - lay.TextHeight));
  TGlyphPen pen(r.Image, lay.Font, p.Color, p.Outline);
  for (int l = 0; l < n; ++l) {
    const TLaidLine& line = *lines[static_cast<size_t>(l)];
    for (int i = 0; i < line.Chars.size(); ++i)
      pen.Draw(line.X[static_cast<size_t>(i)], l * lay.LineStep + lay.Ascent, line.Chars[i]);
  }
  pen.Finish();
}

void DrawParagraph(const TTextRenderParams& p, const TTextLayout& lay, TTextRenderResult& r) {
  const TLaidLine& longest = lay.Lines[static_cast<size_t>(lay.LongestLine)];
  int box = std::min(p.DragWidth > 0 ? p.DragWidth : longest.Width, kMaxBitmapSide);
  const TLaidLine& first = lay.Lines.front();
  if (!first.Advances.empty()) box = std::max(box, 2 * first.Advances.front() + 5);
  box = std::max(box, 1);

  struct TPlacedRow {
    const TLaidLine* line;
    TParagraphRow row;
    std::vector<int> x;
  };
  std::vector<TPlacedRow> placed;
  for (const TLaidLine& line : lay.Lines) {
    for (const TParagraphRow& row : WrapParagraph(line.Chars, line.Advances, line.Gaps, box)) {
      int visible = row.count;
      while (visible > 0 && line.Chars[row.first + visible - 1] == QStringLiteral(" ")) --visible;
      const int spare = std::max(0, box - row.width);
      int left = 0;
      std::vector<int> extra(static_cast<size_t>(std::max(visible - 1, 0)), 0);
      switch (p.TextAlign) {
        case 2: left = spare / 2; break;
        case 3: left = spare; break;
        case 4:
          if (visible > 1) extra = SpreadEvenly(spare, visible - 1);
          break;
        default: break;
      }
      TPlacedRow pr{&line, row, {}};
      int x = left;
      for (int i = 0; i < visible; ++i) {
        const size_t k = static_cast<size_t>(row.first + i);
        pr.x.push_back(x);
        if (i + 1 < visible) x += line.Advances[k] + line.Gaps[k] + extra[static_cast<size_t>(i)];
      }
      placed.push_back(std::move(pr));
    }
  }
  const int rows = static_cast<int>(placed.size());
  r.Image = WhiteImage(box, rows * lay.LineStep);
  TGlyphPen pen(r.Image, lay.Font, p.Color, p.Outline);
  for (int k = 0; k < rows; ++k) {
    const TPlacedRow& pr = placed[static_cast<size_t>(k)];
    for (size_t i = 0; i < pr.x.size(); ++i)
      pen.Draw(pr.x[i], k * lay.LineStep + lay.Ascent, pr.line->Chars[pr.row.first + static_cast<int>(i)]);
    if (k < kPrnStrLines) {
      r.Rows.Lines << pr.line->Chars.mid(pr.row.first, pr.row.count).join(QString());
      r.Rows.Values.push_back(pr.x.empty() ? 0 : pr.x.front());
      r.Rows.Count = k + 1;
    }
  }
  pen.Finish();
}

void DrawArc(const TTextRenderParams& p, const TTextLayout& lay, TTextRenderResult& r) {
  const TLaidLine& line = lay.Lines[static_cast<size_t>(lay.LongestLine)];
  const int w = std::min(p.DragWidth > 0 ? p.DragWidth : std::max(line.Width, lay.TextHeight), kMaxBitmapSide);
  const int h = p.RoundText ? w : std::min(p.DragHeight > 0 ? p.DragHeight : w, kMaxBitmapSide);
  r.Image = WhiteImage(w, h);
  TArcRun run;
  run.Chars = line.Chars;
  run.Advances = line.Advances;
  for (size_t i = 0; i < line.Advances.size(); ++i)
    run.Steps.push_back(line.Advances[i] + (i < line.Gaps.size() ? line.Gaps[i] : 0));
  run.TextHeight = lay.TextHeight;
  run.Ascent = lay.Ascent;
  run.Descent = lay.Descent;
  DrawArcText(r.Image, lay.Font, run, p.RoundText, p.Outline, p.Color);
}

// The underline of the face that has none of its own: across the whole bitmap, centred two
// pixels above the bottom; a thin rectangle outline for outline text.
void DrawHandUnderline(const TTextRenderParams& p, int px, QImage& image) {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const int y = image.height() - 3;
  if (p.Outline) {
    const int h = std::max(1, RoundToInt(px * 0.053));
    painter.setPen(QPen(p.Color, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, y - h / 2, image.width() - 1, h);
  } else {
    QPen pen(p.Color, std::max(1, RoundToInt(px * 0.048)));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(0, y + 0.5), QPointF(image.width(), y + 0.5));
  }
}

}  // namespace

int EmSizeForCellHeight(const TTextFont& font, int cellHeight) {
  if (cellHeight <= 0) return 1;
  const int h = QFontMetrics(MakeDrawingFont(font, cellHeight, 100)).height();
  return std::max(1, h > 0 ? RoundToInt(static_cast<double>(cellHeight) * cellHeight / h) : cellHeight);
}

TTextLayout LayoutOutlineText(const TTextRenderParams& p) {
  TTextLayout lay;
  const double ppi = ScreenPpi();
  const double scale = p.ForPrint ? p.PrnDPI / ppi : p.Zoom;
  lay.Measuring = p.TextFlag == 1;

  std::vector<QStringList> chars;
  for (const QString& line : SplitTextLines(p.Text)) chars.push_back(SplitCharacters(line));
  for (size_t i = 0; i < chars.size(); ++i)
    if (chars[i].size() > chars[static_cast<size_t>(lay.LongestLine)].size()) lay.LongestLine = static_cast<int>(i);

  // Natural widths: the font at its size in points at zoom 1, no stretch.
  const QFont natural = MakeDrawingFont(p.Font, NaturalPixelSize(p.FontSizePt), 100);
  std::vector<int> naturalSums;
  std::vector<int> wanted;
  size_t widest = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    naturalSums.push_back(Sum(CharAdvances(natural, chars[i])));
    const int strDotLen = RoundToInt(naturalSums[i] * p.TextWidthRate / 100.0);
    lay.StrDotLen = std::max(lay.StrDotLen, strDotLen);
    wanted.push_back(p.ForPrint ? RoundToInt(strDotLen * p.PrnDPI / ppi)
                                : RoundToInt(RoundToInt(naturalSums[i] * p.Zoom) * p.TextWidthRate / 100.0));
    if (naturalSums[i] > naturalSums[widest]) widest = i;
  }

  int px = p.ForPrint ? RoundToInt(p.FontSizePt * p.PrnDPI / 72.0) : p.TextFontSize;
  bool match = true;  // spread the difference to the wanted width over the characters
  if (lay.Measuring) {
    px = p.TextFontSize;
    match = false;
  } else if (p.TextFlag == 3) {
    px = EmSizeForCellHeight(p.Font, p.FontHeight);
    const int average = QFontMetrics(MakeDrawingFont(p.Font, px, 100)).averageCharWidth();
    lay.Stretch = (p.FontWidth > 0 && average > 0) ? RoundToInt(100.0 * p.FontWidth / average) : 100;
    match = false;
  } else if (!chars.empty()) {
    lay.Stretch = ChooseStretch(p.Font, px, chars[widest], wanted[widest]);
  }
  lay.Font = MakeDrawingFont(p.Font, px, lay.Stretch);
  const QFontMetrics fm(lay.Font);
  lay.TextHeight = fm.height();
  lay.Ascent = fm.ascent();
  lay.Descent = fm.descent();
  lay.ItalicExtra = p.Font.Italic() ? RoundToInt(std::tan(12 * std::numbers::pi / 180) * lay.TextHeight) : 0;
  lay.LineStep = lay.TextHeight + RoundToInt(p.TextLineExtra * scale);

  for (size_t i = 0; i < chars.size(); ++i) {
    TLaidLine line;
    line.Chars = chars[i];
    line.Advances = CharAdvances(lay.Font, line.Chars);
    const int n = static_cast<int>(line.Chars.size());
    if (match && n > 0) {
      const std::vector<int> adjust = SpreadEvenly(wanted[i] - Sum(line.Advances), n);
      for (int k = 0; k < n; ++k) line.Advances[static_cast<size_t>(k)] += adjust[static_cast<size_t>(k)];
    }
    if (lay.Measuring)
      line.Gaps.assign(static_cast<size_t>(n), p.TextCharExtra);
    else if (p.ForPrint)
      line.Gaps = SpreadEvenly(p.TextCharExtra * p.PrnDPI / ppi * std::max(n - 1, 0), std::max(n - 1, 0));
    else
      line.Gaps.assign(static_cast<size_t>(std::max(n - 1, 0)), RoundToInt(p.TextCharExtra * p.Zoom));
    line.Gaps.resize(static_cast<size_t>(n), 0);  // nothing after the last character
    int x = 0;
    for (int k = 0; k < n; ++k) {
      line.X.push_back(x);
      x += line.Advances[static_cast<size_t>(k)] + (k + 1 < n ? line.Gaps[static_cast<size_t>(k)] : 0);
    }
    line.Width = x + (n > 1 ? lay.ItalicExtra : 0);
    lay.Lines.push_back(std::move(line));
  }

  if (lay.Measuring) {
    lay.TextOrgWidth = Sum(CharAdvances(lay.Font, chars.empty() ? QStringList() : chars[static_cast<size_t>(lay.LongestLine)]));
    lay.FontWidth = p.TextFontSize / 2;
  } else {
    lay.FontWidth = fm.averageCharWidth();
  }
  lay.FontHeight = fm.height();
  return lay;
}

TTextRenderResult RenderOutlineText(const TTextRenderParams& p) {
  TTextRenderResult r;
  r.Layout = LayoutOutlineText(p);
  const TTextLayout& lay = r.Layout;
  if (!lay.Measuring && (p.RoundText || p.AllRoundText)) {
    DrawArc(p, lay, r);
    return r;
  }
  if (!lay.Measuring && p.TextAlign >= 1 && p.TextAlign <= 4)
    DrawParagraph(p, lay, r);
  else
    DrawFreeText(p, lay, r);
  if (p.Font.Underline() && HasHandDrawnUnderline(p.Font.FaceName)) DrawHandUnderline(p, lay.Font.pixelSize(), r.Image);
  return r;
}

TDragFit FitToDrag(const TTextRenderParams& p, int dragHeight, int lineDragWidth) {
  TDragFit fit;
  const auto heightAt = [&](int s) { return QFontMetrics(MakeDrawingFont(p.Font, s, 100)).height(); };
  // Step the size from three quarters of the target until the text height crosses it. Sizes
  // beyond the 300-point limit are not searched: the limit below takes them anyway.
  const int largest = std::max(2, RoundToInt(p.Zoom * 12000 / 30) + 2);
  int s = std::clamp(RoundToInt(dragHeight * 0.75), 1, largest);
  int h = heightAt(s);
  const int direction = h < dragHeight ? 1 : -1;
  int prevS = s, prevH = h;
  for (int guard = 0; guard < 10000; ++guard) {
    if (s + direction < 1 || s + direction > largest) break;
    prevS = s;
    prevH = h;
    s += direction;
    h = heightAt(s);
    if ((prevH < dragHeight) != (h < dragHeight)) break;
  }
  const int size = std::abs(prevH - dragHeight) < std::abs(h - dragHeight) ? prevS : s;
  fit.TextFontSize = size;
  fit.FontSizePt = RoundToInt(size * 30 / (p.Zoom * 4) / 10);
  if (fit.FontSizePt > 300) {
    fit.FontSizePt = 300;
    fit.TextFontSize = RoundToInt(p.Zoom * 12000 / 30);
  }
  // Width: the natural width (width rate 100) at the new size.
  const QFont natural = MakeDrawingFont(p.Font, NaturalPixelSize(fit.FontSizePt), 100);
  int naturalWidth = 0;
  for (const QString& line : SplitTextLines(p.Text)) {
    const QStringList c = SplitCharacters(line);
    naturalWidth = std::max(naturalWidth, Sum(CharAdvances(natural, c)) + std::max<int>(c.size() - 1, 0) * p.TextCharExtra);
  }
  fit.TextWidthRate =
      naturalWidth > 0 ? std::max(1, RoundToInt(lineDragWidth / (naturalWidth * p.Zoom) * 100)) : p.TextWidthRate;
  return fit;
}

}  // namespace stikora
