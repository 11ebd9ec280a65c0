#include "RowLayout.h"

#include "ClusterPatterns.h"
#include "SymbolSize.h"

#include <array>
#include <cstring>

namespace stikora::pdf417 {

namespace {

constexpr uint32_t kStartPattern = 0b11111111010101000;  // 81111113, 17 modules
constexpr int kStartModules = 17;
constexpr uint32_t kStopPattern = 0b111111101000101001;  // 711311121, 18 modules
constexpr int kStopModules = 18;

// Eight module bytes (0 or 1) for every byte of pattern bits, the most significant bit first.
constexpr std::array<uint64_t, 256> makeExpansion() {
  std::array<uint64_t, 256> table{};
  for (int v = 0; v < 256; ++v)
    for (int bit = 0; bit < 8; ++bit)
      if (v & (0x80 >> bit)) table[v] |= uint64_t(1) << (8 * bit);  // little-endian byte order
  return table;
}
constexpr auto kExpansion = makeExpansion();

uint8_t* putBits(uint8_t* out, uint32_t bits, int count) {
  for (; count > 8; count -= 8) {
    const uint64_t eight = kExpansion[(bits >> (count - 8)) & 0xFF];
    std::memcpy(out, &eight, 8);
    out += 8;
  }
  for (int k = count - 1; k >= 0; --k) *out++ = static_cast<uint8_t>((bits >> k) & 1);
  return out;
}

}  // namespace

RowIndicators RowIndicatorValues(int row, const SymbolGeometry& g) {
  const uint16_t base = static_cast<uint16_t>(30 * (row / 3));
  const uint16_t rowsInfo = static_cast<uint16_t>((g.rows - 1) / 3);
  const uint16_t levelInfo = static_cast<uint16_t>(3 * g.level + (g.rows - 1) % 3);
  const uint16_t columnsInfo = static_cast<uint16_t>(g.columns - 1);
  switch (row % 3) {
    case 0: return {uint16_t(base + rowsInfo), uint16_t(base + columnsInfo)};
    case 1: return {uint16_t(base + levelInfo), uint16_t(base + rowsInfo)};
    default: return {uint16_t(base + columnsInfo), uint16_t(base + levelInfo)};
  }
}

void LayOutRows(const Codewords& codewords, const SymbolGeometry& g, ModuleMatrix& matrix) {
  matrix.width = ModulesPerRow(g.columns, g.full);
  matrix.height = g.rows;
  matrix.modules.assign(static_cast<size_t>(matrix.width) * matrix.height, 0);
  uint8_t* out = matrix.modules.data();
  const uint16_t* cw = codewords.data();
  for (int row = 0; row < g.rows; ++row) {
    const int cluster = row % 3;
    const RowIndicators indicators = RowIndicatorValues(row, g);
    out = putBits(out, kStartPattern, kStartModules);
    out = putBits(out, ClusterPattern(cluster, indicators.left), kCodewordModules);
    for (int c = 0; c < g.columns; ++c) out = putBits(out, ClusterPattern(cluster, *cw++), kCodewordModules);
    if (g.full) {
      out = putBits(out, ClusterPattern(cluster, indicators.right), kCodewordModules);
      out = putBits(out, kStopPattern, kStopModules);
    } else {
      *out++ = 1;  // a truncated symbol ends with a single bar
    }
  }
}

}  // namespace stikora::pdf417
