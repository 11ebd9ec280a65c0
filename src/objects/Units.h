#pragma once

#include <cmath>

namespace stikora {

// Round to nearest with ties to even, the rounding used for every geometric conversion.
inline long RoundHalfEven(double v) { return std::lrint(v); }
inline int RoundToInt(double v) { return static_cast<int>(RoundHalfEven(v)); }

// Tenths of a millimetre (fractions allowed) to screen pixels at 100 %.
int MmTenthsToPixels(double tenths);
// Screen pixels to whole tenths of a millimetre.
int PixelsToMmTenths(int pixels);
// Screen pixels at the given zoom factor to millimetres, rounded to three decimals through
// their decimal text form, so that the value stored in files is exactly the shown one.
double PixelsToMm(double zoom, int pixels);
// a × b / screen PPI, rounded; turns screen pixels into dots of a device with b dots per inch.
int ScaleByScreenPpi(int a, int b);

}  // namespace stikora
