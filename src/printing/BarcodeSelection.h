#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "barcode/BarCodeType.h"
#include "printing/CommandLine.h"

namespace stikora {

// How the data field of "B" is formed from the barcode's properties.
enum class TBarcodeDataRule {
  Text,           // Text, trimmed
  FullAscii39,    // the Code 39 full-ASCII form, trimmed
  Codabar,        // start letter + Text + stop letter, trimmed
  Code128,        // start set letter + Text, trimmed; Text as it is without a start set
};

// One row of the selection table: what the printer calls the symbology, and the widths it is
// always drawn with when the object's own do not apply (0 = the object's value).
struct TBarcodeSelection {
  TBarCodeType Type;
  const char* Code;        // selection field with its comma; empty = no selection field
  const char* ParityCode;  // selection when the object's Parity is set (nullptr = same as Code)
  TBarcodeDataRule Data;
  int FixedNarrow;
  int FixedWide;
  int FixedHeight;
  bool DrawnByPrinter;  // false: printed as a downloaded graphic
};

// The row of a symbology (every symbology has one).
const TBarcodeSelection& BarcodeSelectionOf(TBarCodeType type);
// Symbologies the printer draws itself ("B"); the others go down as graphics.
bool IsPrinterSymbology(TBarCodeType type);

// What "B" needs from a barcode object.
struct TBarcodeFields {
  TBarCodeType Type = bcCode128;
  QString Text;
  QString FullAscii39Data;
  int StartSign = 0;
  int EndSign = 0;
  bool Parity = false;
  int Narrow = 2;
  int Wide = 5;
  int Height = 100;
};

// The data field of "B" before it is written into its quotes.
QString BarcodeData(const TBarcodeFields& fields);
// "B" x, y, rotation, selection, narrow, wide, height, "N", quoted data (refused when the data
// cannot be sent). nullopt when there is nothing to encode (the data is empty once spaces are
// trimmed).
std::optional<TCommandLine> BarcodeCommandLine(int x, int y, int angle, const TBarcodeFields& fields);

}  // namespace stikora
