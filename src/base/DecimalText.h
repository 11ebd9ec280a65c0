#pragma once

#include <QString>

namespace stikora {

// A number in fixed notation with `digits` decimals and a point, rounded half to even like
// every other conversion of the program ("%.2f" of 5.125 is "5.12").
QString FixedDecimal(double value, int digits);

}  // namespace stikora
