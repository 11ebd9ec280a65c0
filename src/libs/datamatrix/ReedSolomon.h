#pragma once

#include <cstddef>
#include <cstdint>

#include "SymbolSizes.h"

// Reed-Solomon error correction of ECC 200: GF(256) with the field polynomial
// x^8 + x^5 + x^3 + x^2 + 1 (301), generator polynomials with roots 2^1 .. 2^n.
namespace stikora::cellmark {

inline constexpr int kMaxEccPerBlock = 68;

uint8_t GfMultiply(uint8_t a, uint8_t b);
uint8_t GfPower(int exponent);  // 2^exponent

// The eccCount check codewords of one block; its data codewords are data[0], data[stride], ...
// and the results go to ecc[0], ecc[eccStride], ...
void BlockCheckCodewords(const uint8_t* data, std::size_t count, std::size_t stride, int eccCount, uint8_t* ecc,
                         std::size_t eccStride);

// codewords holds the symbol's data codewords and room for all of them. The data is dealt to the
// blocks in turn (codeword k to block k mod blocks), and so are the check codewords after it.
void AddErrorCorrection(const SymbolSize& symbol, uint8_t* codewords);

}  // namespace stikora::cellmark
