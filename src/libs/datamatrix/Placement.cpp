#include "Placement.h"

#include <algorithm>
#include <array>

namespace stikora::cellmark {
namespace {

constexpr int kMaxMapping = 132;  // mapping matrix side of the largest symbol

// Module positions of bits 1 (most significant) to 8 of a codeword, ISO/IEC 16022 annex F.
// The regular "utah" shape, relative to its lower right module:
constexpr int kUtah[8][2] = {{-2, -2}, {-2, -1}, {-1, -2}, {-1, -1}, {-1, 0}, {0, -2}, {0, -1}, {0, 0}};
// The four corner shapes; negative positions count back from the last row or column.
using CornerShape = int[8][2];
constexpr CornerShape kCorner1 = {{-1, 0}, {-1, 1}, {-1, 2}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}};
constexpr CornerShape kCorner2 = {{-3, 0}, {-2, 0}, {-1, 0}, {0, -4}, {0, -3}, {0, -2}, {0, -1}, {1, -1}};
constexpr CornerShape kCorner3 = {{-3, 0}, {-2, 0}, {-1, 0}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}};
constexpr CornerShape kCorner4 = {{-1, 0}, {-1, -1}, {0, -3}, {0, -2}, {0, -1}, {1, -3}, {1, -2}, {1, -1}};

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
      if (row == nrow_ && col == 0) Corner(kCorner1, chr++);
      if (row == nrow_ - 2 && col == 0 && ncol_ % 4 != 0) Corner(kCorner2, chr++);
      if (row == nrow_ - 2 && col == 0 && ncol_ % 8 == 4) Corner(kCorner3, chr++);
      if (row == nrow_ + 4 && col == 2 && ncol_ % 8 == 0) Corner(kCorner4, chr++);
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
    for (int bit = 0; bit < 8; ++bit) Module(row + kUtah[bit][0], col + kUtah[bit][1], chr, bit + 1);
  }

  // Corner positions count from the top (or left) when not negative, else from the bottom (or
  // right): -1 is the last row or column.
  void Corner(const CornerShape& shape, int chr) {
    for (int bit = 0; bit < 8; ++bit) {
      const int r = shape[bit][0];
      const int c = shape[bit][1];
      Module(r < 0 ? nrow_ + r : r, c < 0 ? ncol_ + c : c, chr, bit + 1);
    }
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
