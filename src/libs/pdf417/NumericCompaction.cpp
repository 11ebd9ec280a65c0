#include "Compaction.h"

#include <algorithm>

namespace stikora::pdf417 {

namespace {

constexpr size_t kGroupDigits = 44;
constexpr uint32_t kLimbBase = 1000000000;  // the group's value is held in base 10^9 limbs

// Writes "1" followed by the group's digits in base 900.
void compactGroup(const uint8_t* digits, size_t count, Codewords& out) {
  // Limbs, most significant first; the leading "1" joins the first limb.
  uint32_t limbs[6] = {};
  size_t limbCount = 0;
  const size_t total = count + 1;
  size_t firstLen = total % 9 == 0 ? 9 : total % 9;
  size_t pos = 0;  // position in the virtual digit string "1" + digits
  auto digitAt = [&](size_t p) -> uint32_t { return p == 0 ? 1u : uint32_t(digits[p - 1] - '0'); };
  for (size_t len = firstLen; pos < total; len = 9) {
    uint32_t limb = 0;
    for (size_t k = 0; k < len; ++k) limb = limb * 10 + digitAt(pos++);
    limbs[limbCount++] = limb;
  }
  uint16_t reversed[16];
  size_t n = 0;
  size_t start = 0;
  while (start < limbCount) {
    uint64_t remainder = 0;
    for (size_t k = start; k < limbCount; ++k) {
      uint64_t cur = remainder * kLimbBase + limbs[k];
      limbs[k] = static_cast<uint32_t>(cur / 900);
      remainder = cur % 900;
    }
    reversed[n++] = static_cast<uint16_t>(remainder);
    while (start < limbCount && limbs[start] == 0) ++start;
  }
  for (size_t k = n; k-- > 0;) out.push_back(reversed[k]);
}

}  // namespace

void CompactDigits(const uint8_t* digits, size_t count, Codewords& out) {
  for (size_t i = 0; i < count; i += kGroupDigits)
    compactGroup(digits + i, std::min(kGroupDigits, count - i), out);
}

}  // namespace stikora::pdf417
