#include "objects/Units.h"

#include <cstdio>
#include <cstdlib>

#include "objects/ScreenPpi.h"

namespace stikora {

int MmTenthsToPixels(double tenths) { return static_cast<int>(RoundHalfEven(ScreenPpi() * tenths / 254.0)); }

int PixelsToMmTenths(int pixels) { return static_cast<int>(RoundHalfEven(pixels * 254.0 / ScreenPpi())); }

double PixelsToMm(double zoom, int pixels) {
  const double mm = pixels * 254.0 / ScreenPpi() / 10.0 / zoom;
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", mm);
  return std::strtod(text, nullptr);
}

int ScaleByScreenPpi(int a, int b) {
  return static_cast<int>(RoundHalfEven(static_cast<double>(a) * b / ScreenPpi()));
}

}  // namespace stikora
