// Code 93 with its optional check characters C and K; "a"-"d" are the four shift characters.

#include "barcode/LinearFamily.h"

#include <cstdint>

namespace stikora {
namespace {

using namespace linear;

// Character values 0-46 in order: as Code 39 for 0-42, then the shifts ($) (%) (/) (+).
constexpr char kCode93Alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%abcd";
constexpr int kStartStop = 47;

// Patterns of the values 0-47 (AIM USS-93): nine modules, the first in bit 8, a set bit is a
// bar module.
constexpr std::uint16_t kCode93Patterns[48] = {
    0x114, 0x148, 0x144, 0x142, 0x128, 0x124, 0x122, 0x150, 0x112, 0x10A,  // 0-9
    0x1A8, 0x1A4, 0x1A2, 0x194, 0x192, 0x18A, 0x168, 0x164, 0x162, 0x134,  // A-J
    0x11A, 0x158, 0x14C, 0x146, 0x12C, 0x116, 0x1B4, 0x1B2, 0x1AC, 0x1A6,  // K-T
    0x196, 0x19A, 0x16C, 0x166, 0x136, 0x13A, 0x12E, 0x1D4, 0x1D2, 0x1CA,  // U-Z - . space $
    0x16E, 0x176, 0x1AE, 0x126, 0x1DA, 0x1D6, 0x132, 0x15E,                // / + % ($) (%) (/) (+) start/stop
};
static_assert(sizeof(kCode93Alphabet) - 1 == kStartStop);

// Every character starts with a bar, ends with a space and is three bars and three spaces.
constexpr bool PatternsWellFormed() {
  for (std::uint16_t p : kCode93Patterns) {
    if (!(p & 0x100) || (p & 1)) return false;
    int runs = 1;
    for (int m = 7; m >= 0; --m) runs += ((p >> m) & 1) != ((p >> (m + 1)) & 1);
    if (runs != 6) return false;
  }
  return true;
}
static_assert(PatternsWellFormed(), "Code 93 pattern table");

int ValueOf(char c) { return AlphabetIndex(kCode93Alphabet, c); }

// C and K: sums of value × weight from the right, weights 1..20 (C) and 1..15 (K) repeating.
bool CheckPair(const QByteArray& data, int& c, int& k) {
  long sumC = 0, sumK = 0;
  const qsizetype length = data.size();
  for (qsizetype i = length - 1; i >= 0; --i) {
    const int v = ValueOf(data[i]);
    if (v < 0) return false;
    const qsizetype fromRight = length - 1 - i;
    sumC += long(v) * (fromRight % 20 + 1);
    sumK += long(v) * ((fromRight + 1) % 15 + 1);
  }
  c = int(sumC % 47);
  k = int((sumK + c) % 47);
  return true;
}

TDataCheck Check(TBarCodeType, const QByteArray& data, int n, int w, int h) {
  if (TDataCheck r = CheckModule(n, h); r != TDataCheck::Ok) return r;
  if (data.isEmpty() || data.size() > 255) return TDataCheck::BadLength;
  for (char c : data)
    if (ValueOf(c) < 0) return TDataCheck::BadCharacter;
  return TDataCheck::Ok;
}

void Encode(TBarCodeType, const QByteArray& data, int n, int w, const TLinearOptions& options,
            TBarSequence& out) {
  auto character = [&](int value) { out.AddModules(kCode93Patterns[value], 9, n); };
  character(kStartStop);
  for (char ch : data) {
    const int v = ValueOf(ch);
    if (v < 0) return;
    character(v);
  }
  int c = 0, k = 0;
  if (options.check && CheckPair(data, c, k)) {
    character(c);
    character(k);
  }
  character(kStartStop);
  out.AddBar(n);  // termination bar
}

QByteArray CheckCharacters(TBarCodeType, const QByteArray& data) {
  int c = 0, k = 0;
  if (data.isEmpty() || !CheckPair(data, c, k)) return {};
  return QByteArray(1, char(c)).append(char(k));
}

}  // namespace

namespace linear {
const TFamily kCode93Family{Check, Encode, CheckCharacters};
}

}  // namespace stikora
