#include "barcode/BarCodeText.h"

#include <cstring>

#include "barcode/LinearEncoder.h"
#include "base/LegacyCodePage.h"

namespace stikora {
namespace {

// Character values of Code 93 (the data letters "a"-"d" stand for its four shift characters).
constexpr char kCode93Characters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%abcd";

QString Latin(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

// A check value without a printable form of its own (Code 93, Code 128 manual) shown as the
// symbology's character of that value: Code 93 by its character table, Code 128 as a set B
// character (value + 32), with its decimal number where set B has no printable character.
QString PrintableCheck(TBarCodeType type, const QByteArray& values) {
  QString out;
  for (char c : values) {
    const int v = static_cast<unsigned char>(c);
    if (type == bcCode93)
      out += v < int(sizeof kCode93Characters) - 1 ? QString(QLatin1Char(kCode93Characters[v])) : QString::number(v);
    else
      out += v <= 94 ? QString(QLatin1Char(char(v + 32))) : QString::number(v);
  }
  return out;
}

// The DZJG form: from the third character on, a space after every fifth character except at
// the end.
QString DzjgForm(const QString& text) {
  const QString part = text.mid(2);
  QString out;
  for (int i = 0; i < part.size(); ++i) {
    out += part[i];
    if ((i + 1) % 5 == 0 && i + 1 < part.size()) out += QLatin1Char(' ');
  }
  return out;
}

QString Grouped(const QString& s, int howmany, const QString& separator) {
  if (howmany <= 0 || howmany >= s.size()) return s;
  QStringList groups;
  for (int i = 0; i < s.size(); i += howmany) groups << s.mid(i, howmany);
  return groups.join(separator);
}

// The line with its check character; false when the symbology shows its text unchanged.
bool WithCheck(const THumanTextInput& in, QString& out) {
  const QByteArray bytes = ToLegacy(in.text);
  switch (in.type) {
    case bcCodeInter25:
    case bcCodeCYM:
    case bcCodeEurMatrix:
    case bcCodeJanMatrix:
    case bcCodeEAN13:
    case bcCodeEAN8:
    case bcCodeUPCA:
    case bcCodeUPCE:
    case bcCodeUccEan:
    case bcCode39:
    case bcCodeHBIC:
      out = in.text + Latin(CheckValue(in.type, bytes));
      return true;
    case bcCode93:
      out = in.text + PrintableCheck(in.type, CheckValue(in.type, bytes));
      return true;
    case bcCode128:
      if (in.startSign < 1 || in.startSign > 3) return false;
      out = FromLegacy(Code128HumanText(bytes)) +
            PrintableCheck(in.type, CheckValue(in.type, QByteArray(1, "ABC"[in.startSign - 1]) + bytes));
      return true;
    case bcCodeUPC2:
      out = in.text.left(2);
      return true;
    case bcCodeUPC5:
      out = in.text.left(5);
      return true;
    default:
      return false;
  }
}

// Length and character rules of NormalizeBarcodeData.
enum TCharset { csAll, csDigits, csCode39, csCodabar };
struct TNormalRule {
  int cut = 0;  // keep at most this many characters (0: no cut)
  int pad = 0;  // append "0" up to this length (0: no padding)
  TCharset charset = csAll;
};

// Per symbology, by ordinal. POSTNET's lengths (5, 9 or 11 kept) are handled apart.
constexpr TNormalRule kNormalRules[kBarCodeTypeCount] = {
    {0, 0, csDigits},    // bcCodeIndustrial25
    {0, 0, csDigits},    // bcCodeInter25
    {0, 0, csDigits},    // bcCodeEurMatrix
    {0, 0, csDigits},    // bcCodeJanMatrix
    {0, 0, csCode39},    // bcCode39
    {0, 0, csAll},       // bcCode39Ex
    {0, 0, csCode39},    // bcCodeHBIC
    {0, 0, csCodabar},   // bcCodeCodabar
    {0, 0, csAll},       // bcCode128
    {0, 0, csCode39},    // bcCode93
    {12, 12, csDigits},  // bcCodeEAN13
    {7, 7, csDigits},    // bcCodeEAN8
    {11, 11, csDigits},  // bcCodeUPCA
    {6, 6, csDigits},    // bcCodeUPCE
    {19, 19, csDigits},  // bcCodeUccEan
    {2, 2, csDigits},    // bcCodeUPC2
    {5, 5, csDigits},    // bcCodeUPC5
    {0, 0, csDigits},    // bcCodePostnet
    {13, 0, csDigits},   // bcCodeCYM
    {11, 11, csDigits},  // bcCodePost25
    {0, 0, csAll},       // bcCodePDF417 (not used: 2D data is kept)
    {0, 0, csAll},       // bcCodeQR (not used)
    {0, 0, csAll},       // bcCodeUCCEAN128
    {20, 20, csAll},     // bcCodeUCCEAN128DZJG
};

bool Allowed(char c, TCharset charset) {
  const bool digit = c >= '0' && c <= '9';
  switch (charset) {
    case csDigits:
      return digit;
    case csCode39:
      return digit || (c >= 'A' && c <= 'Z') || (c && std::strchr(" $%+-./", c));
    case csCodabar:
      return digit || (c >= 'A' && c <= 'D') || (c && std::strchr(" $%+-./", c));
    default:
      return true;
  }
}

}  // namespace

QString HumanReadableString(const THumanTextInput& in) {
  if (in.showSum) {
    QString withCheck;
    if (!WithCheck(in, withCheck)) return in.text;
    return Grouped(withCheck, in.howmany, in.fenGeFu);
  }
  if (in.type == bcCodeUCCEAN128DZJG) return DzjgForm(in.text);
  QString s = in.text;
  if (in.type == bcCode128 && in.startSign != 0) s = FromLegacy(Code128HumanText(ToLegacy(in.text)));
  return Grouped(s, in.howmany, in.fenGeFu);
}

char CodabarLetter(int sign) { return sign >= 0 && sign <= 3 ? "ABCD"[sign] : 'A'; }

QByteArray LinearSymbolData(TBarCodeType type, const QString& text, int startSign, int endSign) {
  const QByteArray bytes = ToLegacy(text);
  if (type == bcCodeCodabar) return CodabarLetter(startSign) + bytes + CodabarLetter(endSign);
  if (type == bcCode128 && startSign >= 1 && startSign <= 3) return "ABC"[startSign - 1] + bytes;
  return bytes;
}

QString NormalizeBarcodeData(TBarCodeType type, const QString& value) {
  if (IsTwoDimensional(type)) return value.trimmed().isEmpty() ? QStringLiteral("<NULL>") : value;
  // Each code page byte of 128 or more becomes "0" (a character the code page lacks counts as
  // one such byte).
  QByteArray s;
  for (const QChar c : value.trimmed().isEmpty() ? QStringLiteral(" ") : value)
    s += c.unicode() < 128 ? QByteArray(1, char(c.unicode())) : QByteArray(ToLegacy(QString(c)).size(), '0');
  const TNormalRule rule = type >= 0 && type < kBarCodeTypeCount ? kNormalRules[type] : TNormalRule{};
  if (type == bcCodePostnet) {
    const int n = int(s.size());
    if (n < 5)
      s = s.leftJustified(5, '0');
    else if (n != 5 && n != 9 && n != 11)
      s.truncate(5);
  } else {
    if (rule.cut > 0 && s.size() > rule.cut) s.truncate(rule.cut);
    if (rule.pad > 0) s = s.leftJustified(rule.pad, '0');
  }
  for (char& c : s)
    if (!Allowed(c, rule.charset)) c = '0';
  return QString::fromLatin1(s);
}

}  // namespace stikora
