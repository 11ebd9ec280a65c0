/*
 * Checks the error correction from two sides: the generator's coefficients against fixed values,
 * and the appended codewords through the roots they must give the polynomial. The second check
 * needs no expected codewords, because data plus correction must evaluate to zero at each power of
 * 3 up to the correction count.
 */
#include "ReedSolomon.h"

#include <gtest/gtest.h>

#include <random>

namespace stikora::pdf417 {
namespace {

// Horner's scheme, reduced at every step. With x below 929 the product stays under 929 * 929, far
// inside 32 bits.
uint32_t evaluate(const Codewords& poly, uint32_t x) {  // highest degree first
  uint32_t acc = 0;
  for (uint16_t c : poly) acc = (acc * x + c) % kFieldSize;
  return acc;
}

TEST(ReedSolomon, GeneratorCoefficientsOfTheLowLevels) {
  // The first entries of the standard's coefficient table.
  const auto l0 = GeneratorCoefficients(0);
  EXPECT_EQ(Codewords(l0.begin(), l0.end()), (Codewords{27, 917}));
  const auto l1 = GeneratorCoefficients(1);
  EXPECT_EQ(Codewords(l1.begin(), l1.end()), (Codewords{522, 568, 723, 809}));
  for (int level = 0; level <= 8; ++level) EXPECT_EQ(GeneratorCoefficients(level).size(), size_t(2) << level);
}

TEST(ReedSolomon, EveryLevelGivesACodewordPolynomialWithTheRoots3ToThePowerK) {
  // The fixed seed gives the same data on every run, so a failure can be repeated.
  std::mt19937 rng(929);
  for (int level = 0; level <= 8; ++level) {
    const int k = ErrorCorrectionCount(level);
    // The data shrinks as the correction grows: 299 codewords at level 0 with 2 correction
    // codewords, 129 at level 8 with 512.
    Codewords cw(std::max(1, 900 - k) / 3);
    for (auto& c : cw) c = rng() % 929;
    AppendErrorCorrection(cw, level);
    uint32_t root = 1;
    for (int j = 1; j <= k; ++j) {
      root = root * 3 % kFieldSize;
      ASSERT_EQ(evaluate(cw, root), 0u) << "level " << level << " root 3^" << j;
    }
  }
}

}  // namespace
}  // namespace stikora::pdf417
