#pragma once

#include <QChar>
#include <QColor>
#include <QString>
#include <cstdint>

#include "barcode/BarCodeFont.h"
#include "barcode/BarCodeType.h"

namespace stikora {

// The settings of a barcode object, grouped by family. The object's getters and setters name
// each field; these groups are its storage, so that a copy is one assignment a family.

// Where the human-readable line stands relative to the bars.
enum TLabelPosition : int { lpBelow = 0, lpAbove = 1 };
// How the narrower of bars and line is placed; laAuto spreads the characters over the symbol.
enum TLabelAlignment : int { laCenter = 0, laLeft = 1, laRight = 2, laAuto = 3 };

// What is encoded: the symbology, the data of the linear symbologies and that of PDF417 and QR.
struct TBarCodeSymbol {
  TBarCodeType Type = bcCode128;
  QString Text = QStringLiteral("01234567890");
  QString Data = QStringLiteral("1234567890");
};

// The bars of the linear symbologies, in dots.
struct TBarOptions {
  int Narrow = 2;
  int Wide = 4;
  // A new barcode's bars are 80 dots tall at zoom 1 (10 mm at 203 dpi). Height is that height
  // at the object's zoom, so at the constructor's zoom 1 it is 80 as well: a pair that disagreed
  // would be "corrected" by the first zoom change and double the printed bars.
  int Height = 80;     // at the current zoom
  int OrgHeight = 80;  // at zoom 1
  int Width = 0;       // of the bar raster of the last rebuild
  bool Parity = false;
  int StartSign = 0;
  int EndSign = -1;
};

// The human-readable line.
struct THumanLineOptions {
  bool ShowText = true;
  bool ShowSum = false;
  TLabelPosition Pos = lpBelow;
  TLabelAlignment Align = laCenter;
  double Distance = 0;  // millimetres between bars and line
  TBarCodeFont Font;
  int UsePrnFont = 0;
  int PrnFontIdx = 1;
  bool WithPrn = false;
  int Howmany = 0;
  QString FenGeFu;
  int ShowTextHeight = 0;
};

struct TPdf417Options {
  int BaseWidth = 2;
  int BaseHeight = 7;
  int Cels = 3;
  int Rols = 5;
  int EccLevel = 3;
  bool Trunct = false;
  bool RowCol = true;
  int AspectType = 2;
  int WidthScale = 2;
  int HeightScale = 1;
  int Prn = 0;
};

struct TQrOptions {
  int CodeElement = 3;
  int Model = 2;
  int Language = 0;
  QString ErrLevel = QStringLiteral("M");
  QString MaskNo = QStringLiteral("A");
  QChar DataInputModel = QLatin1Char('A');
  int Prn = 0;
};

struct TDataMatrixOptions {
  int Element = 3;
  int Blackwhite = 1;
  int Shape = 0;
};

// How the picture is rendered: resolution, screen or print, colours.
struct TBarCodeRendering {
  int PrnDpi = 203;
  int SysPrn = 0;
  QColor ColorBar = QColor(0, 0, 0);
  QColor Color = QColor(0, 0, 0);
};

// Values kept with the barcode that its picture does not use.
struct TBarCodeStoredFields {
  int ErrFlag = 0;
  int CopyFlag = 0;
  std::uint8_t PrnVarFlag = 0;
  int Mode = 0;
  QString Post1;
  QString Post2;
  QString Country;
  QString Service;
};

// What the last rebuild worked out and a copy takes along: the effective bar widths in dots,
// whether the raster is stretched for a fractional zoom, the full-ASCII Code 39 data, and
// whether the data was accepted.
struct TBarCodeRebuildState {
  int Narrow = 2;
  int Wide = 4;
  int BmpZoomFlag = 0;
  QString FullAscii39Data;
  int DataCheck = 1;
};

}  // namespace stikora
