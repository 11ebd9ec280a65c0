// Size selection: the data columns and rows of the symbol.
#pragma once

#include "ResultCode.h"

namespace stikora::pdf417 {

struct SizeRequest {
  int dataCodewords = 0;  // before the length descriptor
  int level = 0;
  int columns = 0;  // both columns and rows > 0: take them (adjusted to fit)
  int rows = 0;
  int aspectWidth = 0;  // otherwise the aspect ratio picks them
  int aspectHeight = 0;
  int moduleWidth = 1;
  int rowHeight = 1;
  bool full = true;
};

struct SymbolSize {
  int columns = 0;
  int rows = 0;
};

// Chooses the grid, or fails with TooManyCodewords, NoRowCount, NoGeometry, NoAspectMatch or
// GridTooSmall.
Result SelectSize(const SizeRequest& request, SymbolSize& size);

// Modules in one row: start, left indicator, data, right indicator and stop (17c + 69), or for a
// truncated symbol start, left indicator, data and a one-module stop bar (17c + 35).
constexpr int ModulesPerRow(int columns, bool full) { return 17 * columns + (full ? 69 : 35); }

}  // namespace stikora::pdf417
