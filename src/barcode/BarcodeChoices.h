#pragma once

// What the barcode property dialog offers per symbology and resolution: the symbology table
// (names, examples, which width and line controls apply, the check-character preset, the
// characters a user may type), the millimetre lists of dot widths and the ratio list.

#include <QString>
#include <QStringList>
#include <vector>

#include "barcode/BarCodeType.h"

namespace stikora {

// The symbologies the dialog's list offers (ordinals 0..22).
inline constexpr int kOfferedSymbologies = 23;

enum TWidthControls { wcNarrowAndRatio, wcModuleOnly, wcTwoDimensional };
// The check-character list: "无" (none) or "有" (with), locked, or free (enabled, preset "无").
enum TParityChoice { pcNoneLocked, pcWithLocked, pcFree, pcNotShown };
// The human-readable line: open, position and alignment locked (EAN/UPC), the whole group
// set to none and locked (POSTNET), the group locked (2D).
enum TLineControls { lcOpen, lcPositionLocked, lcNoneLocked, lcLocked };
// Characters a user may type into the data field.
enum TTypedChars { tcAny, tcDigits, tcCode39, tcCodabar };

struct TSymbologyRow {
  const char* name;     // as the list shows it
  const char* example;  // the read-only example field
  TWidthControls widths;
  TParityChoice parity;
  TLineControls line;
  TTypedChars typed;
  int longest;  // 0: no limit
};

// The row of an offered symbology (clamped into 0..22).
const TSymbologyRow& SymbologyRow(int ordinal);

// The preset height (tenths of a millimetre) and widths of POSTNET and the bearer-framed
// Interleaved 2 of 5; false for other symbologies.
struct TSymbologyPreset {
  int heightTenthsMm;
  int narrowDots;
  int wideDots;  // 0: the ratio list keeps "1:2"
};
bool SymbologyPreset(int ordinal, int dpi, TSymbologyPreset& preset);

// Whether the check-character list presets "有" (with) for a symbology.
bool PresetCheck(int ordinal);

// Whether a typed character may go into the data of a symbology.
bool AcceptsTyped(int ordinal, QChar c);

// The data field's text made fit for a symbology: empty stays empty, two-dimensional data
// stays as it is, the rest follows NormalizeBarcodeData.
QString FitForSymbology(int ordinal, const QString& text);

// "%.2f" millimetres of 1..count dots at a resolution.
QStringList DotLengths(int count, int dpi);
// The narrow-width list: 8 entries at 203 dpi, 12 at 300 dpi.
QStringList NarrowWidths(int dpi);

// The ratio list for a narrow width of n dots: "1:2", "n:w" for w = 2n+1 .. min(3n-1, 24), and
// "1:3" when 3n <= 24, each with the wide width it gives.
struct TRatio {
  QString text;
  int wide;
};
std::vector<TRatio> RatioList(int narrow);
// The entry that shows a stored wide width: "1:2" for 2n, "1:3" for 3n, "n:w" when w is no
// multiple of n; "1:2" (0) when nothing matches.
int RatioIndex(int narrow, int wide);

}  // namespace stikora
