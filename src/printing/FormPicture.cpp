#include "printing/FormPicture.h"

#include <QHash>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "barcode/BarSequence.h"
#include "barcode/LinearEncoder.h"
#include "objects/PrinterFont.h"
#include "printing/CommandStream.h"
#include "printing/Pcx.h"

namespace stikora {
namespace {

// What a "B" selection field asks the printer to draw; the inverse of the selection table the
// encoder writes from.
struct TPrinterSymbology {
  const char* Code;
  TBarCodeType Type;
  bool Check;
};
constexpr TPrinterSymbology kSymbologies[] = {
    {"1", bcCode128, false},      {"1E", bcCodeUCCEAN128, false}, {"0", bcCodeUccEan, false},
    {"2", bcCodeInter25, false},  {"2D", bcCodeInter25, true},    {"2M", bcCodeJanMatrix, false},
    {"2U", bcCodeCYM, false},     {"3", bcCode39, false},         {"3C", bcCodeHBIC, false},
    {"K", bcCodeCodabar, false},  {"9", bcCode93, false},         {"P", bcCodePostnet, false},
};

std::optional<TPrinterSymbology> SymbologyOf(const QByteArray& code) {
  for (const TPrinterSymbology& s : kSymbologies)
    if (code == s.Code) return s;
  return std::nullopt;
}

int Int(const QByteArray& field) { return field.trimmed().toInt(); }

// The label being marked: 0 is black, 255 white; everything outside the label is dropped.
class TLabelMarks {
 public:
  explicit TLabelMarks(QSize size) : image_(size.expandedTo(QSize(1, 1)), QImage::Format_Grayscale8) { image_.fill(255); }

  void Black(int x, int y) {
    if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height()) image_.scanLine(y)[x] = 0;
  }
  void Invert(int x, int y) {
    if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height()) image_.scanLine(y)[x] ^= 0xFF;
  }
  void Fill(int x0, int y0, int x1, int y1, bool invert = false) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, image_.width());
    y1 = std::min(y1, image_.height());
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) invert ? Invert(x, y) : Black(x, y);
  }
  // The black pixels of a picture (index 1 of a Format_Mono picture, or dark pixels of any
  // other) turned clockwise by quarter turns about the anchor: the picture's top-left pixel
  // lands on the anchor and the rest follows the turn, as the printer turns its own fonts and
  // symbols. shiftX moves the picture along its own rows first.
  void Stamp(const QImage& picture, QPoint anchor, int quarterTurns, int shiftX = 0) {
    const QImage grey = picture.format() == QImage::Format_Mono ? picture : picture.convertToFormat(QImage::Format_Grayscale8);
    const bool mono = grey.format() == QImage::Format_Mono;
    for (int v = 0; v < grey.height(); ++v)
      for (int u = 0; u < grey.width(); ++u) {
        const bool black = mono ? grey.pixelIndex(u, v) == 1 : grey.constScanLine(v)[u] < 128;
        if (!black) continue;
        const int su = u + shiftX;
        switch (quarterTurns & 3) {
          case 1: Black(anchor.x() - v, anchor.y() + su); break;
          case 2: Black(anchor.x() - su, anchor.y() - v); break;
          case 3: Black(anchor.x() + v, anchor.y() - su); break;
          default: Black(anchor.x() + su, anchor.y() + v);
        }
      }
  }

  QImage Mono() const {
    QImage out(image_.size(), QImage::Format_Mono);
    out.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    out.fill(0);
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x)
        if (image_.constScanLine(y)[x] < 128) out.setPixel(x, y, 1);
    return out;
  }

 private:
  QImage image_;
};

// The fields of "A" and "B" with the rotation field, which the stream leaves out for angles
// that are no quarter turns.
struct TPlacedFields {
  QPoint At;
  int Turns = 0;
  QList<QByteArray> Rest;  // the fields after the rotation
};

std::optional<TPlacedFields> Placed(const QList<QByteArray>& f, int fullCount) {
  if (f.size() < fullCount - 1) return std::nullopt;
  TPlacedFields p;
  p.At = QPoint(Int(f[0]), Int(f[1]));
  const bool turned = f.size() >= fullCount;
  p.Turns = turned ? Int(f[2]) : 0;
  p.Rest = f.mid(turned ? 3 : 2);
  return p;
}

// "A" x, y, [rotation,] font, zoom across, zoom down, "N" (the data already taken off).
void DrawText(TLabelMarks& marks, const QList<QByteArray>& fields, int dpi, const QByteArray& quoted, bool isQuoted) {
  const std::optional<TPlacedFields> p = Placed(fields, 7);
  // A counter or variable reference of a stored form is filled in by the printer itself.
  if (!p || !isQuoted) return;
  const int font = Int(p->Rest.value(0));
  const int zoomX = std::clamp(Int(p->Rest.value(1)), 1, 24);
  const int zoomY = std::clamp(Int(p->Rest.value(2)), 1, 24);
  const QImage glyphs = PrinterFontPreview(quoted, dpi, font, PrinterFontFileData(dpi));
  const QImage sized = glyphs.scaled(glyphs.width() * zoomX, glyphs.height() * zoomY, Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation);
  marks.Stamp(sized, p->At, p->Turns);
}

// "B" x, y, [rotation,] [selection,] narrow, wide, height, "N" (the data already taken off).
void DrawSymbol(TLabelMarks& marks, const QList<QByteArray>& fields, int dpi, const QByteArray& data) {
  // Without a selection field the printer draws its GS1-128 form.
  const bool selected = fields.size() >= 8;
  const std::optional<TPlacedFields> p = Placed(fields, selected ? 8 : 7);
  if (!p) return;
  const QList<QByteArray>& f = p->Rest;
  TPrinterSymbology s{"", bcCodeUCCEAN128DZJG, false};
  int i = 0;
  if (selected) {
    const std::optional<TPrinterSymbology> named = SymbologyOf(f.value(i++));
    if (!named) return;
    s = *named;
  }
  const int n = Int(f.value(i)), w = Int(f.value(i + 1)), h = Int(f.value(i + 2));
  if (n <= 0 || h <= 0) return;
  QByteArray symbol = data;
  TDataCheck check{};
  const bool fnc1 = s.Type == bcCodeUCCEAN128 || s.Type == bcCodeUCCEAN128DZJG;
  // The printer's Code 128 chooses its code sets itself, as the designer's automatic form
  // does: a leading "A", "B" or "C" is data, not a start set.
  if (fnc1 || s.Type == bcCode128) {
    if (!CheckCode128AutoData(data, n, h, fnc1, check, &symbol)) return;
  } else if (!CheckBarcodeData(s.Type, data, n, w, h, check)) {
    return;  // the printer draws nothing it cannot encode
  }
  TLinearOptions options;
  options.check = s.Check;
  if (s.Type == bcCodeCYM) options.bearer = static_cast<int>(std::lround((dpi == 203 ? 3 : 2) * dpi / 25.4));
  const int width = SymbolWidth(s.Type, symbol, n, w, options) + 2;
  QImage raster = NewBarRaster(width, h + 2 * options.bearer);
  if (!stikora::DrawSymbol(s.Type, symbol, n, w, h, raster, options)) return;
  // The encoders leave column 0 blank; the printer starts its first bar at the anchor.
  marks.Stamp(raster, p->At, p->Turns, -1);
}

// "X" x, y, thickness, right, bottom: a box outline, or a reverse area for the thickness 9998.
void DrawBox(TLabelMarks& marks, const QList<QByteArray>& f) {
  if (f.size() < 5) return;
  const int x0 = Int(f[0]), y0 = Int(f[1]), t = Int(f[2]), x1 = Int(f[3]), y1 = Int(f[4]);
  constexpr int kReverse = 9998;
  if (t == kReverse) {
    marks.Fill(x0, y0, x1, y1, true);
    return;
  }
  marks.Fill(x0, y0, x1, y0 + t);
  marks.Fill(x0, y1 - t, x1, y1);
  marks.Fill(x0, y0, x0 + t, y1);
  marks.Fill(x1 - t, y0, x1, y1);
}

}  // namespace

QImage FormPicture(const QByteArray& form, QSize labelDots, int dpi) {
  TLabelMarks marks(labelDots);
  QHash<QByteArray, QImage> stored;
  QPoint reference(0, 0);
  for (const TStreamCommand& c : StreamCommands(form)) {
    const QByteArray& line = c.Line;
    if (line.startsWith("GM\"")) {
      const qsizetype close = line.indexOf('"', 3);
      stored.insert(line.mid(3, close - 3), PcxPicture(c.Payload));
    } else if (line.startsWith("GG")) {
      const QList<QByteArray> f = CommandFields(line, 2);
      const auto it = f.size() >= 3 ? stored.constFind(f[2]) : stored.constEnd();
      if (it != stored.constEnd()) marks.Stamp(*it, reference + QPoint(Int(f[0]), Int(f[1])), 0);
    } else if (line.startsWith("LO")) {
      const QList<QByteArray> f = CommandFields(line, 2);
      if (f.size() >= 4) {
        const QPoint at = reference + QPoint(Int(f[0]), Int(f[1]));
        marks.Fill(at.x(), at.y(), at.x() + Int(f[2]), at.y() + Int(f[3]));
      }
    } else if (line.startsWith('R') && line.size() > 1 && (std::isdigit(static_cast<uchar>(line[1])) != 0)) {
      const QList<QByteArray> f = CommandFields(line, 1);
      if (f.size() >= 2) reference = QPoint(Int(f[0]), Int(f[1]));
    } else if (line.startsWith('A') || line.startsWith('B') || line.startsWith('X')) {
      QList<QByteArray> f = CommandFields(line, 1);
      const bool quoted = line.contains('"');
      if (f.isEmpty()) continue;
      if (line[0] == 'X') {
        QList<QByteArray> moved = f;
        if (moved.size() >= 5) {
          for (int k : {0, 3}) moved[k] = QByteArray::number(Int(f[k]) + reference.x());
          for (int k : {1, 4}) moved[k] = QByteArray::number(Int(f[k]) + reference.y());
        }
        DrawBox(marks, moved);
        continue;
      }
      const QByteArray data = quoted ? f.takeLast() : QByteArray();
      if (f.size() >= 2) {
        f[0] = QByteArray::number(Int(f[0]) + reference.x());
        f[1] = QByteArray::number(Int(f[1]) + reference.y());
      }
      if (line[0] == 'A')
        DrawText(marks, f, dpi, data, quoted);
      else if (quoted)
        DrawSymbol(marks, f, dpi, data);
    }
  }
  return marks.Mono();
}

}  // namespace stikora
