#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace stikora::cellmark {

enum class Shape : uint8_t { Square = 0, Rectangle = 1 };

// One ECC 200 symbol size. The symbol is a grid of data regions, each framed by a solid finder
// edge on the left and bottom and an alternating timing edge on the top and right.
struct SymbolSize {
  uint8_t rows;  // symbol size in modules, finder and timing included
  uint8_t cols;
  uint8_t regionRows;  // data modules of one region
  uint8_t regionCols;
  uint8_t regionsDown;  // regions per column and per row of the grid
  uint8_t regionsAcross;
  uint16_t dataCodewords;
  uint16_t eccCodewords;  // over all blocks
  uint8_t blocks;         // interleaved Reed-Solomon blocks

  constexpr Shape shape() const { return rows == cols ? Shape::Square : Shape::Rectangle; }
  constexpr int MappingRows() const { return regionRows * regionsDown; }
  constexpr int MappingCols() const { return regionCols * regionsAcross; }
  constexpr int EccPerBlock() const { return eccCodewords / blocks; }
  constexpr int TotalCodewords() const { return dataCodewords + eccCodewords; }
};

// All 30 sizes, each shape's in ascending capacity.
std::span<const SymbolSize> SymbolSizes(Shape shape);

// The smallest symbol of the shape holding at least the given number of data codewords.
const SymbolSize* SmallestSymbol(Shape shape, std::size_t dataCodewords);

}  // namespace stikora::cellmark
