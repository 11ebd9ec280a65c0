#pragma once

#include <cstddef>
#include <cstdint>

// The pseudo-random masks of ISO/IEC 16022 that keep long runs of equal codewords from forming
// equal module patterns; position is the codeword's 1-based place in the data stream.
namespace stikora::cellmark {

// Base 256 field and data bytes.
inline uint8_t Randomise255(uint8_t value, std::size_t position) {
  const unsigned r = (149 * position) % 255 + 1;
  return static_cast<uint8_t>((value + r) & 0xFF);
}

// Pad codewords after the first.
inline uint8_t Randomise253(uint8_t value, std::size_t position) {
  const unsigned r = value + (149 * position) % 253 + 1;
  return static_cast<uint8_t>(r <= 254 ? r : r - 254);
}

}  // namespace stikora::cellmark
