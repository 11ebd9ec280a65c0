#include "base/DecimalText.h"

#include <algorithm>
#include <cstdio>

namespace stikora {

QString FixedDecimal(double value, int digits) {
  // The C library rounds the exact binary value, so ties go to even; 400 bytes hold any double
  // with 18 decimals.
  char buffer[400];
  const int n = std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(digits, 0, 18), value);
  return QString::fromLatin1(buffer, std::clamp(n, 0, static_cast<int>(sizeof buffer) - 1));
}

}  // namespace stikora
