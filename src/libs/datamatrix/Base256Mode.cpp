#include "Modes.h"
#include "Randomise.h"

namespace stikora::cellmark {

bool EncodeBase256(const uint8_t* data, std::size_t n, CodewordBuffer& out) {
  if (n == 0) return true;
  if (n > kMaxBase256Segment) return false;
  out.Push(kLatchBase256);
  auto push = [&out](uint8_t value) { out.Push(Randomise255(value, out.NextPosition())); };
  if (n <= 249) {
    push(static_cast<uint8_t>(n));
  } else {
    push(static_cast<uint8_t>(n / 250 + 249));
    push(static_cast<uint8_t>(n % 250));
  }
  for (std::size_t i = 0; i < n; ++i) push(data[i]);
  return true;
}

}  // namespace stikora::cellmark
