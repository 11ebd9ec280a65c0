#include "Placement.h"

#include <algorithm>
#include <array>

namespace stikora::cellmark {
namespace {

constexpr int kMaxMapping = 132;  // mapping matrix side of the largest symbol

// Walks the mapping matrix (the data regions joined, without their edges) in the ECC 200 order,
// putting the eight bits of each codeword into a "utah" shape or one of the corner shapes, and
// writes the dark modules straight into the symbol matrix.
class Placer {
 public:
  Placer(const SymbolSize& s, const uint8_t* codewords, ModuleMatrix& matrix)
      : codewords_(codewords), matrix_(matrix), nrow_(s.MappingRows()), ncol_(s.MappingCols()) {
    for (int r = 0; r < nrow_; ++r) symbolRow_[r] = 1 + (r / s.regionRows) * (s.regionRows + 2) + 1 + r % s.regionRows;
    for (int c = 0; c < ncol_; ++c) symbolCol_[c] = 1 + (c / s.regionCols) * (s.regionCols + 2) + 1 + c % s.regionCols;
    std::fill_n(placed_.begin(), nrow_ * ncol_, uint8_t{0});
  }

  void Run() {
    int chr = 0;
    int row = 4;
    int col = 0;
    do {
      if (row == nrow_ && col == 0) Corner1(chr++);
      if (row == nrow_ - 2 && col == 0 && ncol_ % 4 != 0) Corner2(chr++);
      if (row == nrow_ - 2 && col == 0 && ncol_ % 8 == 4) Corner3(chr++);
      if (row == nrow_ + 4 && col == 2 && ncol_ % 8 == 0) Corner4(chr++);
      do {  // up and to the right
        if (row < nrow_ && col >= 0 && !Placed(row, col)) Utah(row, col, chr++);
        row -= 2;
        col += 2;
      } while (row >= 0 && col < ncol_);
      row += 1;
      col += 3;
      do {  // down and to the left
        if (row >= 0 && col < ncol_ && !Placed(row, col)) Utah(row, col, chr++);
        row += 2;
        col -= 2;
      } while (row < nrow_ && col >= 0);
      row += 3;
      col += 1;
    } while (row < nrow_ || col < ncol_);
    // Sizes whose mapping matrix has four modules left over fill the lower right corner with a
    // fixed pattern: dark on the diagonal.
    if (!Placed(nrow_ - 1, ncol_ - 1)) {
      SetDark(nrow_ - 1, ncol_ - 1);
      SetDark(nrow_ - 2, ncol_ - 2);
    }
  }

 private:
  bool Placed(int r, int c) const { return placed_[r * ncol_ + c] != 0; }
  void SetDark(int r, int c) { matrix_.Set(symbolRow_[r], symbolCol_[c]); }

  // Bit 1 is the most significant bit of the codeword. Positions outside the matrix wrap round.
  void Module(int row, int col, int chr, int bit) {
    if (row < 0) {
      row += nrow_;
      col += 4 - ((nrow_ + 4) % 8);
    }
    if (col < 0) {
      col += ncol_;
      row += 4 - ((ncol_ + 4) % 8);
    }
    placed_[row * ncol_ + col] = 1;
    if (codewords_[chr] & (0x80 >> (bit - 1))) SetDark(row, col);
  }

  void Utah(int row, int col, int chr) {
    Module(row - 2, col - 2, chr, 1);
    Module(row - 2, col - 1, chr, 2);
    Module(row - 1, col - 2, chr, 3);
    Module(row - 1, col - 1, chr, 4);
    Module(row - 1, col, chr, 5);
    Module(row, col - 2, chr, 6);
    Module(row, col - 1, chr, 7);
    Module(row, col, chr, 8);
  }

  void Corner1(int chr) {
    Module(nrow_ - 1, 0, chr, 1);
    Module(nrow_ - 1, 1, chr, 2);
    Module(nrow_ - 1, 2, chr, 3);
    Module(0, ncol_ - 2, chr, 4);
    Module(0, ncol_ - 1, chr, 5);
    Module(1, ncol_ - 1, chr, 6);
    Module(2, ncol_ - 1, chr, 7);
    Module(3, ncol_ - 1, chr, 8);
  }

  void Corner2(int chr) {
    Module(nrow_ - 3, 0, chr, 1);
    Module(nrow_ - 2, 0, chr, 2);
    Module(nrow_ - 1, 0, chr, 3);
    Module(0, ncol_ - 4, chr, 4);
    Module(0, ncol_ - 3, chr, 5);
    Module(0, ncol_ - 2, chr, 6);
    Module(0, ncol_ - 1, chr, 7);
    Module(1, ncol_ - 1, chr, 8);
  }

  void Corner3(int chr) {
    Module(nrow_ - 3, 0, chr, 1);
    Module(nrow_ - 2, 0, chr, 2);
    Module(nrow_ - 1, 0, chr, 3);
    Module(0, ncol_ - 2, chr, 4);
    Module(0, ncol_ - 1, chr, 5);
    Module(1, ncol_ - 1, chr, 6);
    Module(2, ncol_ - 1, chr, 7);
    Module(3, ncol_ - 1, chr, 8);
  }

  void Corner4(int chr) {
    Module(nrow_ - 1, 0, chr, 1);
    Module(nrow_ - 1, ncol_ - 1, chr, 2);
    Module(0, ncol_ - 3, chr, 3);
    Module(0, ncol_ - 2, chr, 4);
    Module(0, ncol_ - 1, chr, 5);
    Module(1, ncol_ - 3, chr, 6);
    Module(1, ncol_ - 2, chr, 7);
    Module(1, ncol_ - 1, chr, 8);
  }

  const uint8_t* codewords_;
  ModuleMatrix& matrix_;
  int nrow_;
  int ncol_;
  std::array<int, kMaxMapping> symbolRow_{};
  std::array<int, kMaxMapping> symbolCol_{};
  std::array<uint8_t, kMaxMapping * kMaxMapping> placed_;
};

// Finder edges (solid, left and bottom of every region) and timing edges (alternating, top and
// right, starting dark in the top left corner).
void DrawEdges(const SymbolSize& s, ModuleMatrix& m) {
  const int blockRows = s.regionRows + 2;
  const int blockCols = s.regionCols + 2;
  for (int top = 0; top < s.rows; top += blockRows) {
    const int bottom = top + blockRows - 1;
    for (int x = 0; x < s.cols; ++x) {
      m.Set(1 + bottom, 1 + x);
      if (x % 2 == 0) m.Set(1 + top, 1 + x);
    }
  }
  for (int left = 0; left < s.cols; left += blockCols) {
    const int right = left + blockCols - 1;
    for (int y = 0; y < s.rows; ++y) {
      m.Set(1 + y, 1 + left);
      if (y % 2 == 1) m.Set(1 + y, 1 + right);
    }
  }
}

}  // namespace

void DrawSymbol(const SymbolSize& symbol, const uint8_t* codewords, ModuleMatrix& matrix) {
  DrawEdges(symbol, matrix);
  Placer(symbol, codewords, matrix).Run();
}

}  // namespace stikora::cellmark
