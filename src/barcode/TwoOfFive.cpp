// The two-of-five family: Industrial, Interleaved (plain and in a bearer frame), Matrix
// (European and Japanese variants) and Postal 2 of 5.

#include "barcode/LinearFamily.h"

#include <array>
#include <bit>
#include <cstdint>

namespace stikora {
namespace {

using namespace linear;

// Digit patterns of the two-of-five symbologies (ISO/IEC 16390 and its Industrial and Matrix
// relatives): five elements, the first in bit 4; a set bit is a wide element.
constexpr std::uint8_t kTwoOfFiveDigits[10] = {
    0b00110, 0b10001, 0b01001, 0b11000, 0b00101,  // 0 NNWWN .. 4 NNWNW
    0b10100, 0b01100, 0b00011, 0b10010, 0b01010,  // 5 WNWNN .. 9 NWNWN
};
// The Japanese Matrix 2 of 5 digit table, same layout.
constexpr std::uint8_t kJapaneseMatrixDigits[10] = {
    0b11000, 0b00011, 0b00101, 0b00110, 0b01001,  // 0 WWNNN .. 4 NWNNW
    0b01010, 0b01100, 0b10001, 0b10010, 0b10100,  // 5 NWNWN .. 9 WNWNN
};

constexpr bool TwoWideOfFive(const std::uint8_t (&table)[10]) {
  for (std::uint8_t p : table)
    if (p > 0b11111 || std::popcount(unsigned(p)) != 2) return false;
  return true;
}
static_assert(TwoWideOfFive(kTwoOfFiveDigits) && TwoWideOfFive(kJapaneseMatrixDigits));

// Start and stop elements, written out like the digit patterns (first element in the highest
// of `count` bits).
struct Guard {
  std::uint8_t wide;
  int count;
};
constexpr Guard kIndustrialStart{0b110, 3}, kIndustrialStop{0b101, 3};  // bars only: W W N, W N W
constexpr Guard kInterStart{0b0000, 4}, kInterStop{0b100, 3};  // bar, space, ...: NNNN, W N N
constexpr Guard kEurMatrixGuard{0b10000, 5};                   // W N N N N, start and stop
constexpr Guard kJanMatrixStart{0b101, 3}, kJanMatrixStop{0b011, 3};  // W N W, N W W

int Digit(char c) { return c - '0'; }

// Matrix 2 of 5 check digit: character codes weighted 9, 7, 9, ... from the last character
// back to the second; the first character does not count.
int MatrixCheckDigit(const QByteArray& data) {
  int sum = 0;
  int weight = 9;
  for (qsizetype i = data.size() - 1; i >= 1; --i) {
    sum += static_cast<unsigned char>(data[i]) * weight;
    weight = weight == 9 ? 7 : 9;
  }
  return sum % 10;
}

// A pair of digits as ten elements: the first digit's pattern on the bars, the second's on the
// spaces, in the layout of AddElements (first element in bit 9).
constexpr std::array<std::array<std::uint16_t, 10>, 10> InterleavedPairs() {
  std::array<std::array<std::uint16_t, 10>, 10> pairs{};
  for (int bars = 0; bars < 10; ++bars)
    for (int spaces = 0; spaces < 10; ++spaces) {
      unsigned mask = 0;
      for (int e = 4; e >= 0; --e)
        mask = mask << 2 | ((kTwoOfFiveDigits[bars] >> e) & 1U) << 1 | ((kTwoOfFiveDigits[spaces] >> e) & 1U);
      pairs[size_t(bars)][size_t(spaces)] = std::uint16_t(mask);
    }
  return pairs;
}
constexpr std::array<std::array<std::uint16_t, 10>, 10> kInterleavedPairs = InterleavedPairs();

// The digits an Interleaved symbol carries: the data, its check digit when asked, and a
// leading "0" when that makes an odd count.
QByteArray InterleavedDigits(const QByteArray& data, bool check) {
  QByteArray digits = data;
  if ((digits.size() + (check ? 1 : 0)) % 2 != 0) digits.prepend('0');
  if (check) digits.append(char('0' + Mod10CheckDigit(digits.constData(), int(digits.size()), 3)));
  return digits;
}

void AddInterleaved(const QByteArray& data, int n, int w, bool check, TBarSequence& out) {
  out.AddElements(kInterStart.wide, kInterStart.count, n, w);
  const QByteArray digits = InterleavedDigits(data, check);
  for (qsizetype i = 0; i + 1 < digits.size(); i += 2) {
    if (!IsDigit(digits[i]) || !IsDigit(digits[i + 1])) return;
    out.AddElements(kInterleavedPairs[Digit(digits[i])][Digit(digits[i + 1])], 10, n, w);
  }
  out.AddElements(kInterStop.wide, kInterStop.count, n, w);
}

TDataCheck Check(TBarCodeType type, const QByteArray& data, int n, int w, int h) {
  if (type == bcCodeEurMatrix || type == bcCodeJanMatrix) {
    if (h <= 0) return TDataCheck::ZeroHeight;
    if (w < 2 * n) return TDataCheck::BadWidth;
    return CheckDigits(data, 0, 255);
  }
  if (TDataCheck r = CheckTwoWidths(n, w, h); r != TDataCheck::Ok) return r;
  switch (type) {
    case bcCodeCYM: return CheckDigits(data, 1, 13);
    case bcCodePost25: return CheckDigits(data, 11, 11);
    default: return CheckDigits(data, 1, 255);  // Industrial and Interleaved
  }
}

void Encode(TBarCodeType type, const QByteArray& data, int n, int w, const TLinearOptions& options,
            TBarSequence& out) {
  switch (type) {
    case bcCodeIndustrial25:
      out.AddBarsOnly(kIndustrialStart.wide, kIndustrialStart.count, n, w);
      out.AddSpace(n);
      for (char c : data) {
        if (!IsDigit(c)) return;
        out.AddBarsOnly(kTwoOfFiveDigits[Digit(c)], 5, n, w);
        out.AddSpace(n);
      }
      out.AddBarsOnly(kIndustrialStop.wide, kIndustrialStop.count, n, w);
      return;
    case bcCodeInter25:
      AddInterleaved(data, n, w, options.check, out);
      return;
    case bcCodeCYM: {
      // Room for the bearer frame around an Interleaved symbol with 11 modules of quiet zone.
      const int t = options.bearer > 0 ? options.bearer : 0;
      out.barTop = t;
      out.frame = options.drawBearer ? t : 0;
      out.AddSpace(t + 11 * n);
      AddInterleaved(data, n, w, options.check, out);
      out.AddSpace(t + 11 * n);
      return;
    }
    case bcCodeEurMatrix:
    case bcCodeJanMatrix: {
      const bool european = type == bcCodeEurMatrix;
      const std::uint8_t(&digits)[10] = european ? kTwoOfFiveDigits : kJapaneseMatrixDigits;
      const Guard start = european ? kEurMatrixGuard : kJanMatrixStart;
      const Guard stop = european ? kEurMatrixGuard : kJanMatrixStop;
      out.AddElements(start.wide, start.count, n, w);
      out.AddSpace(n);
      const QByteArray text = data + char('0' + MatrixCheckDigit(data));
      for (char c : text) {
        if (!IsDigit(c)) return;
        out.AddElements(digits[Digit(c)], 5, n, w);
        out.AddSpace(n);
      }
      out.AddElements(stop.wide, stop.count, n, w);
      return;
    }
    case bcCodePost25:
      out.AddElements(kInterStart.wide, kInterStart.count, n, w);
      for (qsizetype i = 0; i < data.size(); ++i) {
        if (!IsDigit(data[i])) return;
        out.AddElements(kTwoOfFiveDigits[Digit(data[i])], 5, n, w);
        out.AddSpace(i == 3 ? w : n);  // the wide gap after the fourth digit
      }
      out.AddElements(kInterStop.wide, kInterStop.count, n, w);
      return;
    default:
      return;
  }
}

QByteArray CheckCharacter(TBarCodeType type, const QByteArray& data) {
  if (CheckDigits(data, 0, 255) != TDataCheck::Ok) return {};
  switch (type) {
    case bcCodeInter25:
    case bcCodeCYM: return InterleavedDigits(data, true).right(1);
    case bcCodeEurMatrix:
    case bcCodeJanMatrix: return QByteArray(1, char('0' + MatrixCheckDigit(data)));
    default: return {};
  }
}

}  // namespace

namespace linear {
const TFamily kTwoOfFiveFamily{Check, Encode, CheckCharacter};
}

}  // namespace stikora
