#include "CharClasses.h"
#include "Modes.h"

namespace stikora::cellmark {

void PushAsciiChar(uint8_t b, CodewordBuffer& out) {
  if (IsHigh(b)) {
    out.Push(kUpperShift);
    out.Push(static_cast<uint8_t>(b - 127));
  } else {
    out.Push(static_cast<uint8_t>(b + 1));
  }
}

bool EncodeAscii(const uint8_t* data, std::size_t n, CodewordBuffer& out) {
  for (std::size_t i = 0; i < n; ++i) PushAsciiChar(data[i], out);
  return true;
}

bool EncodeDigits(const uint8_t* data, std::size_t n, CodewordBuffer& out) {
  std::size_t i = 0;
  for (; i + 1 < n; i += 2) {
    if (!IsDigit(data[i]) || !IsDigit(data[i + 1])) return false;
    out.Push(static_cast<uint8_t>(130 + (data[i] - '0') * 10 + (data[i + 1] - '0')));
  }
  if (i < n) {
    if (!IsDigit(data[i])) return false;
    PushAsciiChar(data[i], out);
  }
  return true;
}

}  // namespace stikora::cellmark
