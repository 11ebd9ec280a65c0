#pragma once

#include <QByteArray>
#include <QString>

namespace stikora {

// How database-field, counter and formula values are shown: decimals, padding, prefix,
// suffix and a maximum length. Stored as a 111-byte record inside the variable records.
struct TOutputFormat {
  static constexpr int kSize = 111;

  int MaxLength = 200;
  QString Prefix;
  QString Suffix;
  int ShowDecimals = 0;
  int DecimalDigits = 2;
  char DecimalSign = '.';
  char ThousandsSep = ',';
  int FillEnabled = 0;
  QString FillChar;  // at most one character
  int FillLength = 0;

  bool operator==(const TOutputFormat&) const = default;
};

// value → shown text: number grouping and decimals for plain decimal numbers, left padding,
// prefix and suffix, then the cut to MaxLength bytes of the legacy code page.
QString FormatValue(const QString& value, const TOutputFormat& format);

}  // namespace stikora
