#include "barcode/BarcodeChoices.h"

#include <algorithm>
#include <cstring>

#include "barcode/BarCodeText.h"

namespace stikora {
namespace {

// By ordinal; the hints come from the language file, keyed by the ordinal.
constexpr TSymbologyRow kRows[kOfferedSymbologies] = {
    {"2/5 Industrial", "0123456789", wcNarrowAndRatio, pcNoneLocked, lcOpen, tcDigits, 0},
    {"2/5 Interleaved", "0123456789", wcNarrowAndRatio, pcFree, lcOpen, tcDigits, 0},
    {"2/5 MATRIX Eur", "0123456789", wcNarrowAndRatio, pcWithLocked, lcOpen, tcDigits, 0},
    {"2/5 MATRIX Jap", "0123456789", wcNarrowAndRatio, pcWithLocked, lcOpen, tcDigits, 0},
    {"Regular Code 39", "0123456789", wcNarrowAndRatio, pcNoneLocked, lcOpen, tcCode39, 0},
    {"Full ASCII Code 39", "0123456789", wcNarrowAndRatio, pcNoneLocked, lcOpen, tcAny, 0},
    {"HIBC", "0123456789", wcNarrowAndRatio, pcWithLocked, lcOpen, tcCode39, 0},
    {"CodaBar", "0123456789", wcNarrowAndRatio, pcNoneLocked, lcOpen, tcCodabar, 0},
    {"Code128", "0123456789", wcModuleOnly, pcWithLocked, lcOpen, tcAny, 0},
    {"Code93", "01234567890", wcModuleOnly, pcWithLocked, lcOpen, tcCode39, 0},
    {"EAN 13", "012345678901", wcModuleOnly, pcWithLocked, lcPositionLocked, tcDigits, 12},
    {"EAN 8", "0123456", wcModuleOnly, pcWithLocked, lcPositionLocked, tcDigits, 7},
    {"UPC-A", "01234567890", wcModuleOnly, pcWithLocked, lcPositionLocked, tcDigits, 11},
    {"UPC-E", "012345", wcModuleOnly, pcWithLocked, lcPositionLocked, tcDigits, 6},
    {"Code 128 UCC", "0123456789012345678", wcModuleOnly, pcWithLocked, lcOpen, tcDigits, 19},
    {"UPC/EAN EXT 2", "01", wcModuleOnly, pcWithLocked, lcOpen, tcDigits, 2},
    {"UPC/EAN EXT 5", "01234", wcModuleOnly, pcWithLocked, lcOpen, tcDigits, 5},
    {"Postnet", "01234", wcModuleOnly, pcWithLocked, lcNoneLocked, tcDigits, 11},
    {"Dispatch", "0123456789", wcNarrowAndRatio, pcWithLocked, lcOpen, tcDigits, 13},
    {"China Post", "01234567890", wcNarrowAndRatio, pcNoneLocked, lcOpen, tcDigits, 11},
    {"PDF417", "", wcTwoDimensional, pcNotShown, lcLocked, tcAny, 0},
    {"QR Code", "", wcTwoDimensional, pcNotShown, lcLocked, tcAny, 0},
    {"UCC/EAN 128", "0123456789", wcModuleOnly, pcWithLocked, lcOpen, tcAny, 0},
};

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsCapital(QChar c, char last) { return c >= QLatin1Char('A') && c.unicode() <= last; }
bool OneOf(QChar c, const char* set) { return c.unicode() < 128 && c.unicode() && std::strchr(set, char(c.unicode())); }

}  // namespace

const TSymbologyRow& SymbologyRow(int ordinal) { return kRows[std::clamp(ordinal, 0, kOfferedSymbologies - 1)]; }

bool SymbologyPreset(int ordinal, int dpi, TSymbologyPreset& preset) {
  const bool fine = dpi == 300;
  if (ordinal == bcCodePostnet) {
    preset = {fine ? 24 : 35, 5, 0};
    return true;
  }
  if (ordinal == bcCodeCYM) {
    preset = {fine ? 125 : 187, 5, 12};
    return true;
  }
  return false;
}

bool PresetCheck(int ordinal) { return SymbologyRow(ordinal).parity == pcWithLocked; }

bool AcceptsTyped(int ordinal, QChar c) {
  switch (SymbologyRow(ordinal).typed) {
    case tcDigits: return IsDigit(c);
    case tcCode39: return IsDigit(c) || IsCapital(c, 'Z') || OneOf(c, " $%+-./");
    case tcCodabar: return IsDigit(c) || IsCapital(c, 'D') || OneOf(c, "$:+-./");
    case tcAny: return true;
  }
  return true;
}

QString FitForSymbology(int ordinal, const QString& text) {
  if (text.isEmpty() || IsTwoDimensional(TBarCodeType(ordinal))) return text;
  return NormalizeBarcodeData(TBarCodeType(ordinal), text);
}

QStringList DotLengths(int count, int dpi) {
  QStringList list;
  for (int n = 1; n <= count; ++n) list << QString::number(n * 25.4 / dpi, 'f', 2);
  return list;
}

QStringList NarrowWidths(int dpi) { return dpi == 300 ? DotLengths(12, 300) : DotLengths(8, 203); }

std::vector<TRatio> RatioList(int n) {
  std::vector<TRatio> list{{QStringLiteral("1:2"), 2 * n}};
  for (int w = 2 * n + 1; w <= std::min(3 * n - 1, 24); ++w) list.push_back({QStringLiteral("%1:%2").arg(n).arg(w), w});
  if (3 * n <= 24) list.push_back({QStringLiteral("1:3"), 3 * n});
  return list;
}

int RatioIndex(int narrow, int wide) {
  const std::vector<TRatio> list = RatioList(narrow);
  const bool multiple = narrow > 0 && wide % narrow == 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const bool plain = list[i].text.startsWith(QLatin1String("1:"));
    if (list[i].wide == wide && plain == multiple) return int(i);
  }
  return 0;
}

}  // namespace stikora
