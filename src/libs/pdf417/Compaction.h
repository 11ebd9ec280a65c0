// Byte and numeric compaction: the two arithmetic compaction modes.
#pragma once

#include "Codewords.h"

#include <cstddef>

namespace stikora::pdf417 {

// Every 6 bytes become 5 codewords (the 48-bit value in base 900); the bytes left over become one
// codeword each. The mode codeword in front is the caller's.
void CompactBytes(const uint8_t* bytes, size_t count, Codewords& out);

// Digits in groups of 44 (the last one shorter); each group with a leading "1" is written in base
// 900, most significant codeword first. The mode codeword in front is the caller's.
void CompactDigits(const uint8_t* digits, size_t count, Codewords& out);

}  // namespace stikora::pdf417
