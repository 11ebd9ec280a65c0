#pragma once

// The strings of a barcode object: its human-readable line and the rules that make a value fit
// for a symbology.

#include <QByteArray>
#include <QString>

#include "barcode/BarCodeType.h"

namespace stikora {

// What the human-readable line depends on.
struct THumanTextInput {
  TBarCodeType type = bcCode128;
  QString text;
  int startSign = 0;  // Code 128: 1-3 manual set letter
  bool showSum = false;
  int howmany = 0;  // group size, 0 = no grouping
  QString fenGeFu;  // group separator
};

// The line under (or above) the bars: the data as shown, with the check character when
// showSum asks for it, cut into groups when howmany asks for it.
QString HumanReadableString(const THumanTextInput& in);

// The data a symbology draws for the object's text (Codabar with its start and stop letters,
// Code 128 manual with its set letter), in the legacy code page. The automatic Code 128 forms
// take the plain text: their escape syntax comes from the automatic check.
QByteArray LinearSymbolData(TBarCodeType type, const QString& text, int startSign, int endSign);

// The Codabar start or stop letter of a sign (0 "A" ... 3 "D"); out-of-range signs take "A".
char CodabarLetter(int sign);

// A value made fit for a symbology, as the property dialog applies it to a bound variable:
// two-dimensional data stays (or becomes "<NULL>" when blank); linear data that is blank
// becomes " ", bytes of 128 or more become "0", fixed lengths are cut or padded with "0", and
// characters the symbology cannot encode become "0".
QString NormalizeBarcodeData(TBarCodeType type, const QString& value);

}  // namespace stikora
