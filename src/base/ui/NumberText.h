#pragma once

#include <QChar>
#include <QString>

namespace stikora {

// Numbers as dialogs show and read them, with the decimal separator of the user's locale.

// The locale's decimal separator (the default locale, which follows the system settings).
QChar LocaleDecimalSeparator();

// Fixed notation with `digits` decimals ("%.1f" with the locale's separator).
QString FixedText(double value, int digits, QChar separator = LocaleDecimalSeparator());
// The shortest decimal form, up to 15 significant digits: 9.0 → "9", 0.1 + 0.2 → "0.3".
QString ShortestText(double value, QChar separator = LocaleDecimalSeparator());
// Reads a decimal number written with `separator` (surrounding blanks allowed); false for
// anything else, a text holding another separator and values that are not finite.
bool ParseNumber(const QString& text, double* value, QChar separator = LocaleDecimalSeparator());

}  // namespace stikora
