#include <array>

#include "Modes.h"

namespace stikora::cellmark {
namespace {

// How a byte below 128 is written in C40 or Text: shift 0 means one basic value; shifts 1 to 3
// mean the shift value (shift - 1) followed by the value of the character in that shift set.
struct CharValue {
  uint8_t shift;
  uint8_t value;
};
using ValueTable = std::array<CharValue, 128>;

// ISO/IEC 16022, tables of the C40 and Text character sets.
constexpr ValueTable MakeTable(bool text) {
  ValueTable t{};
  for (int b = 0; b < 128; ++b) {
    CharValue v{};
    if (b < 32) {
      v = {1, uint8_t(b)};
    } else if (b == ' ') {
      v = {0, 3};
    } else if (b >= '0' && b <= '9') {
      v = {0, uint8_t(4 + b - '0')};
    } else if (b >= 33 && b <= 47) {
      v = {2, uint8_t(b - 33)};
    } else if (b >= 58 && b <= 64) {
      v = {2, uint8_t(15 + b - 58)};
    } else if (b >= 91 && b <= 95) {
      v = {2, uint8_t(22 + b - 91)};
    } else if (!text) {
      v = (b >= 'A' && b <= 'Z') ? CharValue{0, uint8_t(14 + b - 'A')} : CharValue{3, uint8_t(b - 96)};
    } else if (b >= 'a' && b <= 'z') {
      v = {0, uint8_t(14 + b - 'a')};
    } else if (b >= 'A' && b <= 'Z') {
      v = {3, uint8_t(1 + b - 'A')};
    } else {
      v = {3, uint8_t(b == '`' ? 0 : 27 + b - '{')};  // ` { | } ~ DEL
    }
    t[b] = v;
  }
  return t;
}

constexpr ValueTable kC40 = MakeTable(false);
constexpr ValueTable kText = MakeTable(true);
static_assert(kC40['Z'].shift == 0 && kC40['Z'].value == 39 && kC40['a'].value == 1);
static_assert(kText['z'].value == 39 && kText['A'].shift == 3 && kText[127].value == 31);

int ValueCount(const CharValue& v) { return v.shift == 0 ? 1 : 2; }

}  // namespace

bool EncodeC40Text(const uint8_t* data, std::size_t n, bool text, CodewordBuffer& out) {
  const ValueTable& table = text ? kText : kC40;
  // The longest run of leading characters whose values fill whole triples.
  std::size_t whole = 0;
  int values = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (data[i] >= 128) return false;
    values += ValueCount(table[data[i]]);
    if (values % 3 == 0) whole = i + 1;
  }
  if (whole == 0) return EncodeAscii(data, n, out);  // a latch would buy nothing

  out.Push(text ? kLatchText : kLatchC40);
  int triple[3];
  int filled = 0;
  auto add = [&](int value) {
    triple[filled++] = value;
    if (filled == 3) {
      const int packed = 1600 * triple[0] + 40 * triple[1] + triple[2] + 1;
      out.Push(static_cast<uint8_t>(packed >> 8));
      out.Push(static_cast<uint8_t>(packed & 0xFF));
      filled = 0;
    }
  };
  for (std::size_t i = 0; i < whole; ++i) {
    const CharValue& v = table[data[i]];
    if (v.shift != 0) add(v.shift - 1);
    add(v.value);
  }
  out.Push(kUnlatch);
  return EncodeAscii(data + whole, n - whole, out);
}

}  // namespace stikora::cellmark
