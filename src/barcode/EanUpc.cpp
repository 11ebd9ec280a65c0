// EAN/UPC: EAN-13, EAN-8, UPC-A, UPC-E and the 2- and 5-digit add-ons.

#include "barcode/LinearFamily.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace stikora {
namespace {

using namespace linear;

// Digit patterns of ISO/IEC 15420, seven modules, the first in bit 6, a set bit is a bar.
constexpr std::uint8_t kSetL[10] = {0x0D, 0x19, 0x13, 0x3D, 0x23, 0x31, 0x2F, 0x3B, 0x37, 0x0B};
constexpr std::uint8_t kSetG[10] = {0x27, 0x33, 0x1B, 0x21, 0x1D, 0x39, 0x05, 0x11, 0x09, 0x17};
constexpr std::uint8_t kSetR[10] = {0x72, 0x66, 0x6C, 0x42, 0x5C, 0x4E, 0x50, 0x44, 0x48, 0x74};

constexpr std::uint8_t Mirror7(std::uint8_t p) {
  std::uint8_t m = 0;
  for (int i = 0; i < 7; ++i) m = std::uint8_t(m | (((p >> i) & 1) << (6 - i)));
  return m;
}
// R is L with bars and spaces swapped; G is R read backwards.
constexpr bool SetsAgree() {
  for (int d = 0; d < 10; ++d)
    if (kSetR[d] != (~kSetL[d] & 0x7F) || kSetG[d] != Mirror7(kSetR[d])) return false;
  return true;
}
static_assert(SetsAgree(), "EAN/UPC digit sets");

// EAN-13: the sets of digits 2-7 chosen by the first digit; bit 5 is digit 2, a set bit is G.
constexpr std::uint8_t kEan13Parity[10] = {0x00, 0x0B, 0x0D, 0x0E, 0x13, 0x19, 0x1C, 0x15, 0x16, 0x1A};
// UPC-E, number system 0: the sets of the six digits chosen by the check digit; bit 5 is the
// first digit, a set bit is even parity (G).
constexpr std::uint8_t kUpcEParity[10] = {0x38, 0x34, 0x32, 0x31, 0x2C, 0x26, 0x23, 0x2A, 0x29, 0x25};
// Five-digit add-on: the sets of the five digits chosen by its checksum; bit 4 is the first
// digit, a set bit is G. (The two-digit add-on takes the bits of its value mod 4.)
constexpr std::uint8_t kAddOn5Parity[10] = {0x18, 0x14, 0x12, 0x11, 0x0C, 0x06, 0x03, 0x0A, 0x09, 0x05};

// Guards and separators in modules, the first in the highest of `count` bits.
struct Modules {
  std::uint8_t bits;
  int count;
};
constexpr Modules kEdgeGuard{0b101, 3}, kCentreGuard{0b01010, 5}, kUpcEEndGuard{0b010101, 6};
constexpr Modules kAddOnStart{0b1011, 4}, kAddOnSeparator{0b01, 2};
constexpr int kTextMargin = 9;  // blank modules left for a digit of the human-readable line

int Digit(char c) { return c - '0'; }

int DataLength(TBarCodeType type) {
  switch (type) {
    case bcCodeEAN13: return 12;
    case bcCodeEAN8: return 7;
    case bcCodeUPCA: return 11;
    case bcCodeUPCE: return 6;
    case bcCodeUPC2: return 2;
    default: return 5;  // bcCodeUPC5
  }
}

// UPC-E data (six digits, number system 0) expanded to the eleven digits of its UPC-A form.
std::array<char, 11> ExpandUpcE(const char* d) {
  const char d1 = d[0], d2 = d[1], d3 = d[2], d4 = d[3], d5 = d[4], d6 = d[5];
  switch (Digit(d6)) {
    case 0: case 1: case 2: return {'0', d1, d2, d6, '0', '0', '0', '0', d3, d4, d5};
    case 3: return {'0', d1, d2, d3, '0', '0', '0', '0', '0', d4, d5};
    case 4: return {'0', d1, d2, d3, d4, '0', '0', '0', '0', '0', d5};
    default: return {'0', d1, d2, d3, d4, d5, '0', '0', '0', '0', d6};
  }
}

int CheckDigit(TBarCodeType type, const QByteArray& data) {
  if (type == bcCodeUPCE) return Mod10CheckDigit(ExpandUpcE(data.constData()).data(), 11, 3);
  return Mod10CheckDigit(data.constData(), int(data.size()), type == bcCodeEAN13 ? 1 : 3);
}

TDataCheck Check(TBarCodeType type, const QByteArray& data, int n, int w, int h) {
  if (TDataCheck r = CheckModule(n, h); r != TDataCheck::Ok) return r;
  return CheckDigits(data, DataLength(type), DataLength(type));
}

void Encode(TBarCodeType type, const QByteArray& data, int n, int w, const TLinearOptions&,
            TBarSequence& out) {
  if (CheckDigits(data, DataLength(type), DataLength(type)) != TDataCheck::Ok) return;
  auto guard = [&](Modules m) { out.AddModules(m.bits, m.count, n, TBarKind::GuardBar); };
  auto plain = [&](Modules m) { out.AddModules(m.bits, m.count, n); };
  auto digit = [&](const std::uint8_t(&set)[10], char c, TBarKind kind = TBarKind::Bar) {
    out.AddModules(set[Digit(c)], 7, n, kind);
  };
  // The digits drawn: the data and, but for the add-ons, the check digit.
  std::array<char, 13> all{};
  int count = int(data.size());
  std::copy(data.begin(), data.end(), all.begin());
  if (type != bcCodeUPC2 && type != bcCodeUPC5) all[size_t(count++)] = char('0' + CheckDigit(type, data));
  switch (type) {
    case bcCodeEAN13:
      out.AddSpace(kTextMargin * n);
      guard(kEdgeGuard);
      for (int i = 1; i <= 6; ++i)
        digit((kEan13Parity[Digit(all[0])] >> (6 - i)) & 1 ? kSetG : kSetL, all[i]);
      guard(kCentreGuard);
      for (int i = 7; i <= 12; ++i) digit(kSetR, all[i]);
      guard(kEdgeGuard);
      return;
    case bcCodeEAN8:
      guard(kEdgeGuard);
      for (int i = 0; i < 4; ++i) digit(kSetL, all[i]);
      guard(kCentreGuard);
      for (int i = 4; i < 8; ++i) digit(kSetR, all[i]);
      guard(kEdgeGuard);
      return;
    case bcCodeUPCA:
      out.SetStartColumn(0);
      out.AddSpace(kTextMargin * n);
      guard(kEdgeGuard);
      for (int i = 0; i < 6; ++i) digit(kSetL, all[i], i == 0 ? TBarKind::GuardBar : TBarKind::Bar);
      guard(kCentreGuard);
      for (int i = 6; i < 12; ++i) digit(kSetR, all[i], i == 11 ? TBarKind::GuardBar : TBarKind::Bar);
      guard(kEdgeGuard);
      out.AddSpace(kTextMargin * n);
      return;
    case bcCodeUPCE: {
      out.SetStartColumn(0);
      out.AddSpace(kTextMargin * n);
      guard(kEdgeGuard);
      const std::uint8_t parity = kUpcEParity[Digit(all[6])];
      for (int i = 0; i < 6; ++i) digit((parity >> (5 - i)) & 1 ? kSetG : kSetL, all[i]);
      guard(kUpcEEndGuard);
      out.AddSpace(kTextMargin * n);
      return;
    }
    case bcCodeUPC2:
    case bcCodeUPC5: {
      int parity = 0;
      if (count == 2) {
        parity = (Digit(all[0]) * 10 + Digit(all[1])) % 4;
      } else {
        const int sum = 3 * (Digit(all[0]) + Digit(all[2]) + Digit(all[4])) +
                        9 * (Digit(all[1]) + Digit(all[3]));
        parity = kAddOn5Parity[sum % 10];
      }
      plain(kAddOnStart);
      for (int i = 0; i < count; ++i) {
        if (i > 0) plain(kAddOnSeparator);
        digit((parity >> (count - 1 - i)) & 1 ? kSetG : kSetL, all[i]);
      }
      return;
    }
    default:
      return;
  }
}

QByteArray CheckCharacter(TBarCodeType type, const QByteArray& data) {
  if (type == bcCodeUPC2 || type == bcCodeUPC5) return {};
  if (CheckDigits(data, DataLength(type), DataLength(type)) != TDataCheck::Ok) return {};
  return QByteArray(1, char('0' + CheckDigit(type, data)));
}

}  // namespace

namespace linear {
const TFamily kEanUpcFamily{Check, Encode, CheckCharacter};
}

}  // namespace stikora
