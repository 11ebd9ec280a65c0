#pragma once

// Internal to the linear encoders: what each symbology family supplies to the dispatcher in
// OABarCode1D.cpp, and the checks the families share.

#include "barcode/BarSequence.h"
#include "barcode/LinearEncoder.h"

namespace stikora::linear {

struct TFamily {
  // The data rules of the family, width and height checks included.
  TDataCheck (*check)(TBarCodeType type, const QByteArray& data, int n, int w, int h);
  // Appends the symbol's elements (and sets its start column and frame). Data it cannot encode
  // ends the sequence there.
  void (*encode)(TBarCodeType type, const QByteArray& data, int n, int w,
                 const TLinearOptions& options, TBarSequence& out);
  // The check character for the human-readable line, empty when there is none.
  QByteArray (*checkValue)(TBarCodeType type, const QByteArray& data);
};

extern const TFamily kTwoOfFiveFamily;  // TwoOfFive.cpp
extern const TFamily kCode39Family;     // Code39.cpp
extern const TFamily kCodabarFamily;    // Codabar.cpp
extern const TFamily kCode128Family;    // Code128.cpp
extern const TFamily kCode93Family;     // Code93.cpp
extern const TFamily kEanUpcFamily;     // EanUpc.cpp
extern const TFamily kPostnetFamily;    // Postnet.cpp

// Symbologies with narrow and wide elements: n at least 1 and w within 2n..3n ("4"), then
// h at least 1 ("3").
TDataCheck CheckTwoWidths(int n, int w, int h);
// Single-width symbologies: n at least 1 ("4"), then h at least 1 ("3").
TDataCheck CheckModule(int n, int h);
// A length within [minLength, maxLength] ("2"), then digits only ("1").
TDataCheck CheckDigits(const QByteArray& data, int minLength, int maxLength);
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Position of c in a symbology's alphabet (its character value), -1 when absent.
int AlphabetIndex(const char* alphabet, char c);
// The usual modulo-10 check digit (10 - s mod 10) mod 10 over `count` ASCII digits, weighted
// firstWeight, 4 - firstWeight, firstWeight, ... from the left (firstWeight 1 or 3).
int Mod10CheckDigit(const char* digits, int count, int firstWeight);

}  // namespace stikora::linear
