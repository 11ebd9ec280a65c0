#pragma once

#include <array>

namespace stikora {

struct TPrinterSetting;

// Dots per inch by resolution index.
inline constexpr std::array<int, 2> PrinterDpi = {203, 300};

// The resolution of a setting in dots per inch (an unknown index counts as 203).
int SettingDpi(const TPrinterSetting& setting);
// Whole dots per millimetre, used where a page length in tenths of a millimetre is converted
// directly: 8 at 203 dpi, 12 at 300 dpi.
int DotsPerMm(const TPrinterSetting& setting);
// A page length in tenths of a millimetre as dots: Round(value / 10 × DotsPerMm).
int DotsFromTenths(double value, const TPrinterSetting& setting);
// Millimetres as dots at dpi: Round(dpi × mm / 25.4).
int DotsFromMm(double mm, int dpi);
// Rounding of every printer conversion: to nearest, ties to even.
int RoundDots(double v);

}  // namespace stikora
