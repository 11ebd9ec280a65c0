/*
 * Turns doubles into dialog text and back, working with '.' inside and swapping the separator only
 * at the edges.
 */
#include "base/ui/NumberText.h"

#include <QLocale>
#include <cmath>

#include "base/DecimalText.h"

namespace stikora {
namespace {

QString WithSeparator(QString text, QChar separator) {
  if (separator != QLatin1Char('.')) text.replace(QLatin1Char('.'), separator);
  return text;
}

}  // namespace

QChar LocaleDecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  // A separator is kept as one QChar, so a locale with a longer decimal point falls back to '.'.
  return point.size() == 1 ? point.front() : QLatin1Char('.');
}

QString FixedText(double value, int digits, QChar separator) {
  return WithSeparator(FixedDecimal(value, digits), separator);
}

QString ShortestText(double value, QChar separator) {
  return WithSeparator(QString::number(value, 'g', 15), separator);
}

bool ParseNumber(const QString& text, double* value, QChar separator) {
  QString plain = text.trimmed();
  if (plain.isEmpty()) return false;
  if (separator != QLatin1Char('.')) {
    // With ',' as separator, "1,5" reads as 1.5 but "1.5" is refused.
    if (plain.contains(QLatin1Char('.'))) return false;
    plain.replace(separator, QLatin1Char('.'));
  }
  bool ok = false;
  const double v = plain.toDouble(&ok);
  // On failure *value is left untouched, so callers can preset a default.
  if (!ok || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

}  // namespace stikora
