#include "ReedSolomon.h"

#include <array>
#include <vector>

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
  const size_t n = data.size();
  // Synthetic division of data(x) * x^k by g(x), in place: subtracting f * g(x) adds f * (929 - g_j)
  // to the following k terms. Terms are reduced only when they lead, so the inner loop has no
  // division; a term collects at most 512 products below 929^2 and stays within 32 bits.
  std::array<uint32_t, 512> negated{};
  for (int j = 0; j < k; ++j) negated[j] = (kFieldSize - g[k - 1 - j]) % kFieldSize;
  std::vector<uint32_t> terms(data.begin(), data.end());
  terms.resize(n + k, 0);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t f = terms[i] % kFieldSize;
    if (f == 0) continue;
    uint32_t* next = terms.data() + i + 1;
    for (int j = 0; j < k; ++j) next[j] += f * negated[j];
  }
  // The remainder is what is left in the last k terms; the symbol carries it negated, so that the
  // whole sequence is a multiple of g(x).
  for (int j = 0; j < k; ++j)
    data.push_back(static_cast<uint16_t>((kFieldSize - terms[n + j] % kFieldSize) % kFieldSize));
}

}  // namespace stikora::pdf417
