#pragma once

// The linear barcode encoders: validation, symbol width, check character and drawing for the
// 22 linear members of TBarCodeType. The barcode object validates first, sizes a raster from
// SymbolWidth, then draws into it with DrawSymbol.
//
// Conventions shared by every function here:
// - data is a byte string in the legacy code page; only byte values matter.
//   A Codabar string carries its start and stop letters. bcCode128 data is in the Code 128
//   escape syntax: a leading "A", "B" or "C" selects the start set (any other first character
//   starts set B and stays data). bcCodeUCCEAN128 and bcCodeUCCEAN128DZJG take the escape
//   syntax that Code128AutoSyntax(text, true) makes. bcCodeUccEan takes its 19 plain digits.
// - n and w are the narrow and wide element widths in printer dots; single-width symbologies
//   (Code 128, Code 93, EAN/UPC and the add-ons, POSTNET) use n as the module and ignore w.
// - h is the bar height in dots.

#include "barcode/BarCodeType.h"
#include "barcode/BarSequence.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace stikora {

// Validation result. The character of each value is the result code the object and the
// property dialog work with ("0" to "4").
enum class TDataCheck : char {
  Ok = '0',            // data accepted
  BadCharacter = '1',  // a character that the symbology cannot encode
  BadLength = '2',     // wrong length (Code 39 Full ASCII: the conversion failed)
  ZeroHeight = '3',    // bar height zero
  BadWidth = '4',      // narrow width zero, or wide width outside 2 to 3 times the narrow width
};

// The one-character result code of a validation result: "0" to "4".
inline QString DataCheckCode(TDataCheck check) { return QString(QChar(char(check))); }

// Per-symbology drawing options.
struct TLinearOptions {
  // Draw the optional check character (the object's Parity): bcCodeInter25, bcCodeCYM,
  // bcCode39, bcCode39Ex, bcCode93.
  bool check = false;
  // bcCodeCYM: bearer frame thickness t in dots. The raster is h + 2t high, the bars stand at
  // row t, and the frame's outer edge lies on the raster border (width SymbolWidth + 2).
  int bearer = 0;
  // bcCodeCYM: draw the frame in the bar colour; false leaves only its room (the object draws
  // it itself after scaling for the screen).
  bool drawBearer = true;
  // EAN-13, EAN-8, UPC-A, UPC-E: guard bars reach this many dots below h.
  int guardExtension = 0;
};

// Validates data for a symbology, in the order of its rules; the first failure decides.
// Returns true when `result` is TDataCheck::Ok. The two-dimensional members and
// bcCodeUCCEAN128/DZJG always pass here: the latter take CheckCode128AutoData instead.
bool CheckBarcodeData(TBarCodeType type, const QByteArray& data, int n, int w, int h,
                      TDataCheck& result);

// The check of plain data that Code128AutoSyntax will convert (bcCode128 in automatic mode,
// bcCodeUCCEAN128, bcCodeUCCEAN128DZJG): n = 0 gives BadWidth, h = 0 ZeroHeight, a length
// outside 1-255 BadLength, a byte of 128 or more BadCharacter; finally the converted escape
// syntax must keep within the Code 128 limits (253 values, 255 characters), else BadLength.
// When `syntax` is given and the data got as far as the conversion, it receives the escape
// syntax (what Code128AutoSyntax returns), saving the caller a second conversion.
bool CheckCode128AutoData(const QByteArray& data, int n, int h, bool withFnc1, TDataCheck& result,
                          QByteArray* syntax = nullptr);

// The elements of the symbol that SymbolWidth measures and DrawSymbol draws, into `out` (emptied
// first); false for a two-dimensional type. Whoever needs both the width and the bars encodes
// once: the width is out.Width() and BarRaster (barcode/BarSequence.h) draws the raster.
bool EncodeSymbol(TBarCodeType type, const QByteArray& data, int n, int w,
                  const TLinearOptions& options, TBarSequence& out);

// Width in dots of what DrawSymbol draws for the same arguments, margins included. The raster
// for it is SymbolWidth + 2 dots wide.
int SymbolWidth(TBarCodeType type, const QByteArray& data, int n, int w,
                const TLinearOptions& options = {});

// Draws the bars into a one-bit raster (see NewBarRaster in barcode/BarSequence.h; index 1 is
// the bar colour): every bar covers rows 0 to h - 1, guard bars go on to h + e - 1, and the
// drawing starts at column 1 (column 0 for UPC-A and UPC-E). Call it only after validation
// passed: data it cannot encode stops the drawing and leaves what was drawn. Returns false
// when nothing could be drawn (a two-dimensional type or a raster of another format).
bool DrawSymbol(TBarCodeType type, const QByteArray& data, int n, int w, int h, QImage& raster,
                const TLinearOptions& options = {});

// The check character for the human-readable line (empty where a symbology has none):
// the check digit of the 2 of 5 types, EAN/UPC, bcCodeUccEan and POSTNET; the Code 39
// character of the mod-43 value; for Code 93 the two values C and K (0-46), and for the Code 128
// escape syntax the check value (0-102), each as one byte of that code.
QByteArray CheckValue(TBarCodeType type, const QByteArray& data);

// Converts plain data (bytes below 128) into the Code 128 escape syntax with automatic code
// sets, FNC1 after the start letter when asked. Bytes of 128 or more are skipped.
QByteArray Code128AutoSyntax(const QByteArray& data, bool withFnc1);

// The human-readable form of Code 128 escape syntax (without the set letter): every "&" is
// dropped with the character after it, except that "&&" shows as "&".
QByteArray Code128HumanText(const QByteArray& escaped);

// The Code 39 Full ASCII conversion of data: every byte 0-127 becomes one or two Code 39
// characters. *ok (when given) turns false for a byte of 128 or more, empty data, or a
// conversion that already holds 255 characters before the next byte; the result then holds
// what was converted so far.
QByteArray FullASCII39Data(const QByteArray& data, bool* ok = nullptr);

}  // namespace stikora
