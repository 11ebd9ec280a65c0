// POSTNET: 5, 9 or 11 digits and a check digit between two tall frame bars.

#include "barcode/LinearFamily.h"

#include <bit>
#include <cstdint>

namespace stikora {
namespace {

using namespace linear;

// Digit patterns of the USPS POSTNET code: five bars, the first in bit 4; a set bit is a tall
// bar, a clear bit a short one.
constexpr std::uint8_t kPostnetDigits[10] = {
    0b11000, 0b00011, 0b00101, 0b00110, 0b01001,  // 0-4
    0b01010, 0b01100, 0b10001, 0b10010, 0b10100,  // 5-9
};
constexpr bool TwoTallOfFive() {
  for (std::uint8_t p : kPostnetDigits)
    if (p > 0b11111 || std::popcount(unsigned(p)) != 2) return false;
  return true;
}
static_assert(TwoTallOfFive(), "POSTNET digits have two tall bars of five");

int CheckDigit(const QByteArray& digits) {
  int sum = 0;
  for (char c : digits) sum += c - '0';
  return (10 - sum % 10) % 10;
}

TDataCheck Check(TBarCodeType, const QByteArray& data, int n, int w, int h) {
  if (TDataCheck r = CheckModule(n, h); r != TDataCheck::Ok) return r;
  const qsizetype length = data.size();
  if (length != 5 && length != 9 && length != 11) return TDataCheck::BadLength;
  return CheckDigits(data, 0, 255);
}

void Encode(TBarCodeType, const QByteArray& data, int n, int w, const TLinearOptions&,
            TBarSequence& out) {
  if (CheckDigits(data, 0, 255) != TDataCheck::Ok) return;
  auto bar = [&](TBarKind kind) {
    out.Add(kind, n);
    out.AddSpace(n);
  };
  auto digit = [&](int d) {
    for (int i = 4; i >= 0; --i) bar((kPostnetDigits[d] >> i) & 1 ? TBarKind::Bar : TBarKind::ShortBar);
  };
  bar(TBarKind::Bar);  // frame bar
  for (char c : data) digit(c - '0');
  digit(CheckDigit(data));
  bar(TBarKind::Bar);  // frame bar
}

QByteArray CheckCharacter(TBarCodeType, const QByteArray& data) {
  if (data.isEmpty() || CheckDigits(data, 0, 255) != TDataCheck::Ok) return {};
  return QByteArray(1, char('0' + CheckDigit(data)));
}

}  // namespace

namespace linear {
const TFamily kPostnetFamily{Check, Encode, CheckCharacter};
}

}  // namespace stikora
