#include "barcode/LinearEncoder.h"

#include "barcode/LinearFamily.h"

#include <cstring>

namespace stikora {

namespace linear {

TDataCheck CheckTwoWidths(int n, int w, int h) {
  if (n <= 0 || w < 2 * n || w > 3 * n) return TDataCheck::BadWidth;
  if (h <= 0) return TDataCheck::ZeroHeight;
  return TDataCheck::Ok;
}

TDataCheck CheckModule(int n, int h) {
  if (n <= 0) return TDataCheck::BadWidth;
  if (h <= 0) return TDataCheck::ZeroHeight;
  return TDataCheck::Ok;
}

TDataCheck CheckDigits(const QByteArray& data, int minLength, int maxLength) {
  if (data.size() < minLength || data.size() > maxLength) return TDataCheck::BadLength;
  const char* const end = data.constData() + data.size();
  for (const char* c = data.constData(); c != end; ++c)
    if (!IsDigit(*c)) return TDataCheck::BadCharacter;
  return TDataCheck::Ok;
}

int AlphabetIndex(const char* alphabet, char c) {
  if (c == 0) return -1;
  const char* found = std::strchr(alphabet, c);
  return found ? int(found - alphabet) : -1;
}

int Mod10CheckDigit(const char* digits, int count, int firstWeight) {
  int sum = 0;
  int weight = firstWeight;
  for (int i = 0; i < count; ++i) {
    sum += (digits[i] - '0') * weight;
    weight = 4 - weight;
  }
  return (10 - sum % 10) % 10;
}

}  // namespace linear

namespace {

// The family of each member, by ordinal; null for the two-dimensional members.
const linear::TFamily* FamilyOf(TBarCodeType type) {
  static const linear::TFamily* const kFamilies[kBarCodeTypeCount] = {
      &linear::kTwoOfFiveFamily,  // bcCodeIndustrial25
      &linear::kTwoOfFiveFamily,  // bcCodeInter25
      &linear::kTwoOfFiveFamily,  // bcCodeEurMatrix
      &linear::kTwoOfFiveFamily,  // bcCodeJanMatrix
      &linear::kCode39Family,     // bcCode39
      &linear::kCode39Family,     // bcCode39Ex
      &linear::kCode39Family,     // bcCodeHBIC
      &linear::kCodabarFamily,    // bcCodeCodabar
      &linear::kCode128Family,    // bcCode128
      &linear::kCode93Family,     // bcCode93
      &linear::kEanUpcFamily,     // bcCodeEAN13
      &linear::kEanUpcFamily,     // bcCodeEAN8
      &linear::kEanUpcFamily,     // bcCodeUPCA
      &linear::kEanUpcFamily,     // bcCodeUPCE
      &linear::kCode128Family,    // bcCodeUccEan
      &linear::kEanUpcFamily,     // bcCodeUPC2
      &linear::kEanUpcFamily,     // bcCodeUPC5
      &linear::kPostnetFamily,    // bcCodePostnet
      &linear::kTwoOfFiveFamily,  // bcCodeCYM
      &linear::kTwoOfFiveFamily,  // bcCodePost25
      nullptr,                    // bcCodePDF417
      nullptr,                    // bcCodeQR
      &linear::kCode128Family,    // bcCodeUCCEAN128
      &linear::kCode128Family,    // bcCodeUCCEAN128DZJG
  };
  if (type < 0 || type >= kBarCodeTypeCount) return nullptr;
  return kFamilies[type];
}

}  // namespace

bool CheckBarcodeData(TBarCodeType type, const QByteArray& data, int n, int w, int h,
                      TDataCheck& result) {
  result = TDataCheck::Ok;
  if (type == bcCodeUCCEAN128 || type == bcCodeUCCEAN128DZJG) return true;
  if (const linear::TFamily* family = FamilyOf(type)) result = family->check(type, data, n, w, h);
  return result == TDataCheck::Ok;
}

bool EncodeSymbol(TBarCodeType type, const QByteArray& data, int n, int w,
                  const TLinearOptions& options, TBarSequence& out) {
  out.Clear();
  const linear::TFamily* family = FamilyOf(type);
  if (!family) return false;
  family->encode(type, data, n, w, options, out);
  return true;
}

int SymbolWidth(TBarCodeType type, const QByteArray& data, int n, int w,
                const TLinearOptions& options) {
  TBarSequence sequence;
  return EncodeSymbol(type, data, n, w, options, sequence) ? sequence.Width() : 0;
}

bool DrawSymbol(TBarCodeType type, const QByteArray& data, int n, int w, int h, QImage& raster,
                const TLinearOptions& options) {
  TBarSequence sequence;
  return EncodeSymbol(type, data, n, w, options, sequence) &&
         PaintBarSequence(sequence, h, options.guardExtension, raster);
}

QByteArray CheckValue(TBarCodeType type, const QByteArray& data) {
  const linear::TFamily* family = FamilyOf(type);
  return family ? family->checkValue(type, data) : QByteArray();
}

}  // namespace stikora
