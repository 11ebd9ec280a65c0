// Codabar: the data carries its start and stop letters (A-D).

#include "barcode/LinearFamily.h"

#include <cstdint>

namespace stikora {
namespace {

using namespace linear;

constexpr char kCodabarAlphabet[] = "0123456789-$:/.+ABCD";
// Patterns of the characters above (EN 798): seven elements, bar first, the first element in
// bit 6; a set bit is a wide element.
constexpr std::uint8_t kCodabarPatterns[20] = {
    0x03, 0x06, 0x09, 0x60, 0x12, 0x42, 0x21, 0x24, 0x30, 0x48,  // 0-9
    0x0C, 0x18, 0x45, 0x51, 0x54, 0x15, 0x1A, 0x29, 0x0B, 0x0E,  // - $ : / . + A B C D
};
static_assert(sizeof(kCodabarAlphabet) - 1 == std::size(kCodabarPatterns));

int IndexOf(char c) { return AlphabetIndex(kCodabarAlphabet, c); }
bool IsStartStop(char c) { return c >= 'A' && c <= 'D'; }

TDataCheck Check(TBarCodeType, const QByteArray& data, int n, int w, int h) {
  if (TDataCheck r = CheckTwoWidths(n, w, h); r != TDataCheck::Ok) return r;
  if (data.size() < 3 || data.size() > 255) return TDataCheck::BadLength;
  for (qsizetype i = 0; i < data.size(); ++i) {
    const bool end = i == 0 || i == data.size() - 1;
    if (IndexOf(data[i]) < 0 || IsStartStop(data[i]) != end) return TDataCheck::BadCharacter;
  }
  return TDataCheck::Ok;
}

void Encode(TBarCodeType, const QByteArray& data, int n, int w, const TLinearOptions&,
            TBarSequence& out) {
  for (qsizetype i = 0; i < data.size(); ++i) {
    const int index = IndexOf(data[i]);
    if (index < 0) return;
    if (i > 0) out.AddSpace(n);
    out.AddElements(kCodabarPatterns[index], 7, n, w);
  }
}

QByteArray NoCheckCharacter(TBarCodeType, const QByteArray&) { return {}; }

}  // namespace

namespace linear {
const TFamily kCodabarFamily{Check, Encode, NoCheckCharacter};
}

}  // namespace stikora
