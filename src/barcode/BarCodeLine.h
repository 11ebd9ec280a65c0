#pragma once

// Renderers of a barcode's human-readable line: in the outline font (a line raster, or for
// EAN/UPC the digits laid out under the bars) and in a printer-resident bitmap font.

#include <QImage>
#include <QString>

#include "barcode/BarCodeFont.h"
#include "barcode/BarCodeType.h"

namespace stikora {

// The raster units a line is rendered in: printer dots (forPrint) or screen pixels at zoom.
struct TLineUnits {
  bool forPrint = false;
  double zoom = 1.0;
  int prnDpi = 203;
  int screenPpi = 96;

  // Millimetres in raster units.
  int FromMm(double mm) const;
  // A font size in points scaled for the raster: to printer dots or by the zoom.
  int ScaledPoints(int points) const;
  // Pixel em size of a font of that many points on the raster's canvas.
  int EmPixels(int points) const;
};

struct TOutlineLine {
  QString text;
  TBarCodeFont font;
  double labelDistance = 0;  // mm
  bool above = false;        // lpAbove
  bool spread = false;       // laAuto
  int symbolWidth = 0;       // raster units
};

// A rendered line: a positive gap to the bars is inside the raster (above the glyphs for a line
// below the bars, below them for a line above); a negative one moves the line into the bars
// and is handed to the composition as `overlap` (raster units, at most 0).
struct TLineRaster {
  QImage image;
  int overlap = 0;
};

// The line in the outline font: 32-bit, white background, glyphs in the font colour.
TLineRaster RenderOutlineLine(const TOutlineLine& line, const TLineUnits& units);

// The digits of an EAN/UPC symbol as shown: check digit included, UPC-E with its leading "0".
// Empty when the data has no check digit (invalid data).
QString EanUpcDigits(TBarCodeType type, const QString& text);
bool IsEanUpc(TBarCodeType type);

struct TEanUpcLayout {
  QImage picture;  // bars and digits
  QImage digits;   // the digits alone, on a white band as wide as the picture
  int showTextHeight = 0;
};

// The whole EAN/UPC picture with the digits in the outline font: the bar raster (in raster
// units, guard extension included) at the top-left, each digit at its module position.
// barHeight is the bar height without the guard extension, in raster units.
TEanUpcLayout LayOutEanUpcDigits(TBarCodeType type, const QString& digits, const QImage& bars, int barHeight,
                                 int barNarrow, const TBarCodeFont& font, double labelDistance,
                                 const TLineUnits& units);

// The line in printer font fontIdx, in printer dots (32-bit, white background). EAN/UPC
// digits stand at their module positions in a raster of the symbol's width (their gap is the
// composition's); other lines are one glyph cell per byte with the gap as above, in dots.
TLineRaster RenderPrinterLine(TBarCodeType type, const QString& text, int fontIdx, int barNarrow, double labelDistance,
                              bool above, int prnDpi);

}  // namespace stikora
