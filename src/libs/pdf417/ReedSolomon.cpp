#include "ReedSolomon.h"

#include <array>

namespace stikora::pdf417 {

namespace {

constexpr int kLevels = 9;
constexpr int kTableSize = (2 << kLevels) - 2;  // 2 + 4 + ... + 512

constexpr int levelOffset(int level) { return (2 << level) - 2; }

// The generator coefficients of all levels, expanded at compile time from the product form.
constexpr std::array<uint16_t, kTableSize> makeGenerators() {
  std::array<uint16_t, kTableSize> table{};
  for (int level = 0; level < kLevels; ++level) {
    const int k = ErrorCorrectionCount(level);
    std::array<uint32_t, 513> poly{};  // poly[j] = coefficient of x^j
    poly[0] = 1;
    uint32_t root = 1;
    for (int degree = 1; degree <= k; ++degree) {
      root = root * 3 % kFieldSize;
      const uint32_t minusRoot = kFieldSize - root;
      // Multiply by (x - root).
      for (int j = degree; j >= 1; --j) poly[j] = (poly[j - 1] + poly[j] * minusRoot) % kFieldSize;
      poly[0] = poly[0] * minusRoot % kFieldSize;
    }
    for (int j = 0; j < k; ++j) table[levelOffset(level) + j] = static_cast<uint16_t>(poly[j]);
  }
  return table;
}

constexpr auto kGenerators = makeGenerators();

}  // namespace

std::span<const uint16_t> GeneratorCoefficients(int level) {
  return {kGenerators.data() + levelOffset(level), static_cast<size_t>(ErrorCorrectionCount(level))};
}

void AppendErrorCorrection(Codewords& data, int level) {
  const auto g = GeneratorCoefficients(level);
  const int k = static_cast<int>(g.size());
  // Remainder of data(x) * x^k divided by g(x), kept as a shift register.
  std::array<uint32_t, 512> reg{};
  for (uint16_t d : data) {
    const uint32_t feedback = (d + reg[k - 1]) % kFieldSize;
    for (int j = k - 1; j >= 1; --j)
      reg[j] = (reg[j - 1] + (kFieldSize - feedback * g[j] % kFieldSize)) % kFieldSize;
    reg[0] = (kFieldSize - feedback * g[0] % kFieldSize) % kFieldSize;
  }
  // The symbol carries the negated remainder, so that the whole sequence is a multiple of g(x).
  for (int j = k - 1; j >= 0; --j) data.push_back(static_cast<uint16_t>((kFieldSize - reg[j]) % kFieldSize));
}

}  // namespace stikora::pdf417
