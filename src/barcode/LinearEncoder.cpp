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
  for (char c : data)
    if (!IsDigit(c)) return TDataCheck::BadCharacter;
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

bool SameOptions(const TLinearOptions& a, const TLinearOptions& b) {
  return a.check == b.check && a.bearer == b.bearer && a.drawBearer == b.drawBearer &&
         a.guardExtension == b.guardExtension;
}

// The elements of a symbol. The object asks for the width of a symbol and then draws the same
// one, so the last sequence built is kept and reused when the arguments repeat.
const TBarSequence* BuildSequence(TBarCodeType type, const QByteArray& data, int n, int w,
                                  const TLinearOptions& options) {
  struct Last {
    TBarCodeType type = bcCodePDF417;
    QByteArray data;
    int n = 0, w = 0;
    TLinearOptions options;
    TBarSequence sequence;
  };
  thread_local Last last;
  const linear::TFamily* family = FamilyOf(type);
  if (!family) return nullptr;
  if (last.type == type && last.n == n && last.w == w && SameOptions(last.options, options) &&
      last.data == data)
    return &last.sequence;
  last.type = bcCodePDF417;  // invalid until the new sequence is complete
  last.sequence.Clear();
  family->encode(type, data, n, w, options, last.sequence);
  last.data = data;
  last.n = n;
  last.w = w;
  last.options = options;
  last.type = type;
  return &last.sequence;
}

}  // namespace

bool CheckBarcodeData(TBarCodeType type, const QByteArray& data, int n, int w, int h,
                      TDataCheck& result) {
  result = TDataCheck::Ok;
  if (type == bcCodeUCCEAN128 || type == bcCodeUCCEAN128DZJG) return true;
  if (const linear::TFamily* family = FamilyOf(type)) result = family->check(type, data, n, w, h);
  return result == TDataCheck::Ok;
}

int SymbolWidth(TBarCodeType type, const QByteArray& data, int n, int w,
                const TLinearOptions& options) {
  const TBarSequence* sequence = BuildSequence(type, data, n, w, options);
  return sequence ? sequence->Width() : 0;
}

bool DrawSymbol(TBarCodeType type, const QByteArray& data, int n, int w, int h, QImage& raster,
                const TLinearOptions& options) {
  const TBarSequence* sequence = BuildSequence(type, data, n, w, options);
  return sequence && PaintBarSequence(*sequence, h, options.guardExtension, raster);
}

QByteArray CheckValue(TBarCodeType type, const QByteArray& data) {
  const linear::TFamily* family = FamilyOf(type);
  return family ? family->checkValue(type, data) : QByteArray();
}

}  // namespace stikora
