#include "barcode/BarCodeTypeNames.h"

#include <array>

namespace stikora {
namespace {

// Indexed by ordinal; the names scripts and label descriptions use for the symbologies.
constexpr std::array<const char*, kBarCodeTypeCount> kNames = {
    "bcCodeIndustrial25", "bcCodeInter25", "bcCodeEurMatrix", "bcCodeJanMatrix", "bcCode39",
    "bcCode39Ex",         "bcCodeHBIC",    "bcCodeCodabar",   "bcCode128",       "bcCode93",
    "bcCodeEAN13",        "bcCodeEAN8",    "bcCodeUPCA",      "bcCodeUPCE",      "bcCodeUccEan",
    "bcCodeUPC2",         "bcCodeUPC5",    "bcCodePostnet",   "bcCodeCYM",       "bcCodePost25",
    "bcCodePDF417",       "bcCodeQR",      "bcCodeUCCEAN128", "bcCodeUCCEAN128DZJG",
};

}  // namespace

QString BarCodeTypeName(TBarCodeType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kBarCodeTypeCount ? QString::fromLatin1(kNames[i]) : QString();
}

std::optional<TBarCodeType> BarCodeTypeFromText(const QString& text) {
  const QString t = text.trimmed();
  bool isNumber = false;
  const int ordinal = t.toInt(&isNumber);
  if (isNumber) {
    if (ordinal < 0 || ordinal >= kBarCodeTypeCount) return std::nullopt;
    return static_cast<TBarCodeType>(ordinal);
  }
  for (int i = 0; i < kBarCodeTypeCount; ++i)
    if (t.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0) return static_cast<TBarCodeType>(i);
  return std::nullopt;
}

}  // namespace stikora
