/*
 * Converts lengths to whole printer dots through one shared rounding.
 */
#include "printing/PrinterUnits.h"

#include "document/PrinterSettingRecord.h"
#include "objects/Units.h"

namespace stikora {

int RoundDots(double v) { return static_cast<int>(RoundHalfEven(v)); }

int SettingDpi(const TPrinterSetting& setting) { return setting.DpiIndex() == 1 ? PrinterDpi[1] : PrinterDpi[0]; }

int DotsPerMm(const TPrinterSetting& setting) { return setting.DpiIndex() == 1 ? 12 : 8; }

// 100 mm (1000 tenths) at 203 dpi gives 800 dots here but 799 from DotsFromMm, so the two are not
// interchangeable.
int DotsFromTenths(double value, const TPrinterSetting& setting) { return RoundDots(value / 10.0 * DotsPerMm(setting)); }

int DotsFromMm(double mm, int dpi) { return RoundDots(dpi * mm / 25.4); }

}  // namespace stikora
