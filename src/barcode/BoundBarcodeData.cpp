#include "barcode/BoundBarcodeData.h"

#include <cstring>

namespace stikora {
namespace {

bool IsBlank(const QString& s) { return s.trimmed().isEmpty(); }

// What each linear symbology accepts from a bound value and the length it needs.
struct TBoundRule {
  const char* extra;  // allowed characters besides the digits; nullptr = every character
  bool letters;       // "A"–"Z" allowed
  int fixedLength;    // cut and pad to this; 0 = any length
};

TBoundRule RuleFor(TBarCodeType type) {
  switch (type) {
    case bcCode39:
    case bcCodeHBIC: return {" $%+-./", true, 0};
    case bcCodeCodabar: return {"ABCD $%+-./", false, 0};
    case bcCode93: return {" $%*+-./", true, 0};
    case bcCode39Ex:
    case bcCode128: return {nullptr, false, 0};
    case bcCodeEAN13: return {"", false, 12};
    case bcCodeEAN8: return {"", false, 7};
    case bcCodeUPCA: return {"", false, 11};
    case bcCodeUPCE: return {"", false, 6};
    case bcCodeUccEan: return {"", false, 19};
    case bcCodeUPC2: return {"", false, 2};
    case bcCodeUPC5: return {"", false, 5};
    case bcCodePost25: return {"", false, 11};
    default: return {"", false, 0};  // the two-of-five family, POSTNET: digits only
  }
}

bool Allowed(QChar c, const TBoundRule& rule) {
  if (!rule.extra) return true;
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return true;
  if (rule.letters && c >= QLatin1Char('A') && c <= QLatin1Char('Z')) return true;
  return c.unicode() < 128 && std::strchr(rule.extra, static_cast<char>(c.unicode())) != nullptr;
}

QString CutOrPad(QString s, int length) { return s.left(length).leftJustified(length, QLatin1Char('0')); }

}  // namespace

QString BoundBarcodeData(TBarCodeType type, const QString& value, const QString& placeholder) {
  if (IsTwoDimensional(type)) return IsBlank(value) ? placeholder : value;
  if (type == bcCodeUCCEAN128 || type == bcCodeUCCEAN128DZJG) return value;
  QString s = IsBlank(value) ? placeholder : value;
  for (QChar& c : s)
    if (c.unicode() > 127) c = QLatin1Char('0');
  const TBoundRule rule = RuleFor(type);
  for (QChar& c : s)
    if (!Allowed(c, rule)) c = QLatin1Char('0');
  if (type == bcCodePostnet) {
    if (s.size() == 9 || s.size() == 11) return s;
    return CutOrPad(s, 5);
  }
  return rule.fixedLength > 0 ? CutOrPad(s, rule.fixedLength) : s;
}

}  // namespace stikora
