// Reed-Solomon error correction over GF(929).
#pragma once

#include "Codewords.h"

#include <span>

namespace stikora::pdf417 {

// Number of error correction codewords of a level (0-8): 2^(level + 1).
constexpr int ErrorCorrectionCount(int level) { return 2 << level; }

// Coefficients g0 .. g(k-1) of the level's generator polynomial
// g(x) = (x - 3)(x - 3^2)...(x - 3^k) = x^k + g(k-1) x^(k-1) + ... + g0.
std::span<const uint16_t> GeneratorCoefficients(int level);

// Appends the level's error correction codewords for `data` (length descriptor, data and padding).
void AppendErrorCorrection(Codewords& data, int level);

}  // namespace stikora::pdf417
