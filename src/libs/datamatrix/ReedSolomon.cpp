#include "ReedSolomon.h"

#include <array>

namespace stikora::cellmark {
namespace {

constexpr int kFieldPolynomial = 301;

struct Field {
  std::array<uint8_t, 512> exp{};  // doubled so that log sums need no modulo
  std::array<int, 256> log{};
};

constexpr Field MakeField() {
  Field f{};
  int x = 1;
  for (int i = 0; i < 255; ++i) {
    f.exp[i] = static_cast<uint8_t>(x);
    f.exp[i + 255] = static_cast<uint8_t>(x);
    f.log[x] = i;
    x <<= 1;
    if (x & 0x100) x ^= kFieldPolynomial;
  }
  f.exp[510] = f.exp[0];
  f.exp[511] = f.exp[1];
  return f;
}

constexpr Field kField = MakeField();

constexpr uint8_t Multiply(uint8_t a, uint8_t b) {
  return (a == 0 || b == 0) ? 0 : kField.exp[kField.log[a] + kField.log[b]];
}

// Generator polynomial (x - 2^1)(x - 2^2)...(x - 2^n) for every n up to the largest block, kept as
// the logarithms of its coefficients from x^(n-1) down to x^0 (the leading 1 is left out).
struct Generators {
  std::array<std::array<uint8_t, kMaxEccPerBlock>, kMaxEccPerBlock + 1> coef{};      // from x^0 up
  std::array<std::array<uint16_t, kMaxEccPerBlock>, kMaxEccPerBlock + 1> logDown{};  // from x^(n-1) down
  bool anyZero = false;
};

constexpr Generators MakeGenerators() {
  Generators g{};
  for (int n = 1; n <= kMaxEccPerBlock; ++n) {
    std::array<uint8_t, kMaxEccPerBlock + 1> poly{};
    poly[0] = 1;
    for (int i = 1; i <= n; ++i) {
      const uint8_t root = kField.exp[i];
      for (int k = i; k >= 1; --k) poly[k] = static_cast<uint8_t>(poly[k - 1] ^ Multiply(poly[k], root));
      poly[0] = Multiply(poly[0], root);
    }
    for (int k = 0; k < n; ++k) {
      g.coef[n][k] = poly[k];
      g.anyZero = g.anyZero || poly[k] == 0;
      g.logDown[n][n - 1 - k] = static_cast<uint16_t>(kField.log[poly[k]]);
    }
  }
  return g;
}

constexpr Generators kGenerators = MakeGenerators();
// ISO/IEC 16022 annex E: the generator of 5 check codewords.
static_assert(kGenerators.coef[5][0] == 228 && kGenerators.coef[5][1] == 48 && kGenerators.coef[5][4] == 62);
// No coefficient is zero, so every product can go through the logarithms.
static_assert(!kGenerators.anyZero);

}  // namespace

uint8_t GfMultiply(uint8_t a, uint8_t b) { return Multiply(a, b); }
uint8_t GfPower(int exponent) { return kField.exp[((exponent % 255) + 255) % 255]; }

void BlockCheckCodewords(const uint8_t* data, std::size_t count, std::size_t stride, int eccCount, uint8_t* ecc,
                         std::size_t eccStride) {
  // Remainder of data(x) * x^n divided by the generator, highest power first in reg[0].
  const uint16_t* logG = kGenerators.logDown[eccCount].data();
  uint8_t reg[kMaxEccPerBlock + 1] = {};
  for (std::size_t i = 0; i < count; ++i) {
    const uint8_t feedback = data[i * stride] ^ reg[0];
    if (feedback == 0) {
      for (int j = 0; j < eccCount; ++j) reg[j] = reg[j + 1];
      continue;
    }
    const uint8_t* exp = kField.exp.data() + kField.log[feedback];
    for (int j = 0; j < eccCount; ++j) reg[j] = reg[j + 1] ^ exp[logG[j]];
  }
  for (int j = 0; j < eccCount; ++j) ecc[j * eccStride] = reg[j];
}

void AddErrorCorrection(const SymbolSize& symbol, uint8_t* codewords) {
  const std::size_t blocks = symbol.blocks;
  const std::size_t data = symbol.dataCodewords;
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t count = (data - b + blocks - 1) / blocks;  // codewords b, b + blocks, ... below data
    // The whole stream is dealt in turn, check codewords included: a block's first check codeword
    // takes the place after its last data codeword. (This matters only where blocks differ in size.)
    BlockCheckCodewords(codewords + b, count, blocks, symbol.EccPerBlock(), codewords + count * blocks + b, blocks);
  }
}

}  // namespace stikora::cellmark
