#include "Compaction.h"

namespace stikora::pdf417 {

void CompactBytes(const uint8_t* bytes, size_t count, Codewords& out) {
  size_t i = 0;
  for (; i + 6 <= count; i += 6) {
    uint64_t value = 0;
    for (size_t k = 0; k < 6; ++k) value = (value << 8) | bytes[i + k];
    uint16_t group[5];
    for (int k = 4; k >= 0; --k) {
      group[k] = static_cast<uint16_t>(value % 900);
      value /= 900;
    }
    out.insert(out.end(), group, group + 5);
  }
  for (; i < count; ++i) out.push_back(bytes[i]);
}

}  // namespace stikora::pdf417
