// Row layout: the codeword sequence placed in rows between start, row indicators and stop.
#pragma once

#include "Codewords.h"

#include <cstddef>
#include <vector>

namespace stikora::pdf417 {

struct SymbolGeometry {
  int columns = 0;
  int rows = 0;
  int level = 0;
  bool full = true;
};

struct RowIndicators {
  uint16_t left = 0;
  uint16_t right = 0;
};

// Row indicator values of row `row` (from 0); they tell a reader the rows, the columns and the
// error correction level, one of the three per row, cycling with the cluster.
RowIndicators RowIndicatorValues(int row, const SymbolGeometry& geometry);

// One byte per module, 1 = bar, row after row.
struct ModuleMatrix {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> modules;
  uint8_t at(int x, int y) const { return modules[static_cast<size_t>(y) * width + x]; }
};

// Lays out the complete codeword sequence (columns * rows codewords) into modules.
void LayOutRows(const Codewords& codewords, const SymbolGeometry& geometry, ModuleMatrix& matrix);

}  // namespace stikora::pdf417
