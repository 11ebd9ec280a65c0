#include "data/OutputFormat.h"

#include "data/LegacyText.h"

namespace stikora {
namespace {

// Only digits and at most one "." (an empty text counts too).
bool IsPlainDecimal(const QString& s) {
  int points = 0;
  for (QChar c : s) {
    if (c == QLatin1Char('.')) {
      if (++points > 1) return false;
    } else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
      return false;
    }
  }
  return true;
}

QString GroupThousands(const QString& digits, char sep) {
  QString out;
  int count = 0;
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    out.prepend(digits[i]);
    if (++count % 3 == 0) out.prepend(QLatin1Char(sep));
  }
  if (sep != '\0' && out.startsWith(QLatin1Char(sep))) out.remove(0, 1);
  if (sep == '\0') out.remove(QChar(0));
  return out;
}

}  // namespace

QString FormatValue(const QString& value, const TOutputFormat& f) {
  QString s = value;
  if (f.ShowDecimals == 1 && IsPlainDecimal(s)) {
    if (s.isEmpty()) s = QStringLiteral("0");
    const qsizetype point = s.indexOf(QLatin1Char('.'));
    QString integer = point < 0 ? s : s.left(point);
    QString fraction = point < 0 ? QString() : s.mid(point + 1);
    if (integer.isEmpty()) integer = QStringLiteral("0");
    const int digits = std::max(0, f.DecimalDigits);
    fraction = fraction.leftJustified(digits, QLatin1Char('0'), true);
    s = GroupThousands(integer, f.ThousandsSep) + QLatin1Char(f.DecimalSign) + fraction;
    if (f.DecimalSign == '\0') s.remove(QChar(0));
  }
  if (f.FillEnabled == 1 && s.size() < f.FillLength) {
    // A fill character was never chosen: pad with blanks rather than invisible NULs.
    const QChar fill = f.FillChar.isEmpty() ? QLatin1Char(' ') : f.FillChar[0];
    s.prepend(QString(f.FillLength - s.size(), fill));
  }
  s = f.Prefix + s + f.Suffix;
  return LegacyLeft(s, f.MaxLength);
}

}  // namespace stikora
