// Code 39: bcCode39 (optional check character), bcCode39Ex (Full ASCII) and bcCodeHBIC (check
// character always drawn).

#include "barcode/LinearFamily.h"

#include <array>
#include <bit>
#include <cstdint>

namespace stikora {
namespace {

using namespace linear;

// Character values 0-43 in order; "*" (43) is the start/stop character.
constexpr char kCode39Alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
constexpr int kStartStop = 43;

// Patterns of the values 0-43 (ISO/IEC 16388): nine elements, bar first, the first element in
// bit 8; a set bit is a wide element.
constexpr std::uint16_t kCode39Patterns[44] = {
    0x034, 0x121, 0x061, 0x160, 0x031, 0x130, 0x070, 0x025, 0x124, 0x064,  // 0-9
    0x109, 0x049, 0x148, 0x019, 0x118, 0x058, 0x00D, 0x10C, 0x04C, 0x01C,  // A-J
    0x103, 0x043, 0x142, 0x013, 0x112, 0x052, 0x007, 0x106, 0x046, 0x016,  // K-T
    0x181, 0x0C1, 0x1C0, 0x091, 0x190, 0x0D0, 0x085, 0x184, 0x0C4, 0x0A8,  // U-Z - . space $
    0x0A2, 0x08A, 0x02A, 0x094,                                            // / + % *
};
static_assert(sizeof(kCode39Alphabet) - 1 == std::size(kCode39Patterns));

constexpr bool ThreeWideOfNine() {
  for (std::uint16_t p : kCode39Patterns)
    if (p > 0x1FF || std::popcount(unsigned(p)) != 3) return false;
  return true;
}
static_assert(ThreeWideOfNine(), "Code 39 patterns have three wide elements of nine");

// The Full ASCII table of ISO/IEC 16388: the Code 39 characters of each byte 0-127.
constexpr const char* kFullAscii[128] = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",  // 0-15
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",  // 16-31
    " ", "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", "-", ".", "/O",      // 32-47
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "/Z", "%F", "%G", "%H", "%I", "%J",            // 48-63
    "%V", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",                 // 64-79
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "%K", "%L", "%M", "%N", "%O",             // 80-95
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",  // 96-111
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",  // 112-127
};

constexpr std::array<std::int8_t, 128> ValueTable() {
  std::array<std::int8_t, 128> table{};
  table.fill(-1);
  for (int v = 0; v < kStartStop; ++v) table[size_t(kCode39Alphabet[v])] = std::int8_t(v);
  return table;
}
// Code 39 value of each byte that is a data character, -1 otherwise ("*" is not data).
constexpr std::array<std::int8_t, 128> kValueOf = ValueTable();

int ValueOf(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 128 ? kValueOf[u] : -1;
}

int CheckSum(const QByteArray& text) {
  int sum = 0;
  for (char c : text) {
    const int v = ValueOf(c);
    if (v < 0) return -1;
    sum += v;
  }
  return sum % 43;
}

QByteArray Text(TBarCodeType type, const QByteArray& data) {
  return type == bcCode39Ex ? FullASCII39Data(data) : data;
}

TDataCheck Check(TBarCodeType type, const QByteArray& data, int n, int w, int h) {
  if (TDataCheck r = CheckTwoWidths(n, w, h); r != TDataCheck::Ok) return r;
  if (type == bcCode39Ex) {
    bool ok = false;
    FullASCII39Data(data, &ok);
    return ok ? TDataCheck::Ok : TDataCheck::BadLength;
  }
  if (data.isEmpty() || data.size() > 255) return TDataCheck::BadLength;
  for (char c : data)
    if (ValueOf(c) < 0) return TDataCheck::BadCharacter;
  return TDataCheck::Ok;
}

void Encode(TBarCodeType type, const QByteArray& data, int n, int w, const TLinearOptions& options,
            TBarSequence& out) {
  const QByteArray text = Text(type, data);
  // A character and the narrow gap after it: a tenth element, a narrow space.
  auto character = [&](int value) { out.AddElements(std::uint32_t(kCode39Patterns[value]) << 1, 10, n, w); };
  character(kStartStop);
  for (char c : text) {
    const int v = ValueOf(c);
    if (v < 0) return;
    character(v);
  }
  if (options.check || type == bcCodeHBIC) character(CheckSum(text));
  out.AddElements(kCode39Patterns[kStartStop], 9, n, w);
}

QByteArray CheckCharacter(TBarCodeType type, const QByteArray& data) {
  const int sum = CheckSum(Text(type, data));
  return sum < 0 ? QByteArray() : QByteArray(1, kCode39Alphabet[sum]);
}

}  // namespace

namespace linear {
const TFamily kCode39Family{Check, Encode, CheckCharacter};
}

QByteArray FullASCII39Data(const QByteArray& data, bool* ok) {
  QByteArray converted;
  converted.reserve(data.size() * 2);
  bool good = !data.isEmpty();
  for (char c : data) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 128 || converted.size() >= 255) {
      good = false;
      break;
    }
    converted.append(kFullAscii[u]);
  }
  if (ok) *ok = good;
  return converted;
}

}  // namespace stikora
