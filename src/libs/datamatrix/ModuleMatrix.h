#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace stikora::cellmark {

// One bit per module, set for a dark module, most significant bit first; rows are padded to whole
// 32-bit words. Lives in memory supplied by the caller.
class ModuleMatrix {
 public:
  static constexpr std::size_t Stride(int cols) { return static_cast<std::size_t>((cols + 31) / 32) * 4; }
  static constexpr std::size_t BytesNeeded(int rows, int cols) { return Stride(cols) * static_cast<std::size_t>(rows); }

  // Starts all light; memory must hold BytesNeeded(rows, cols) bytes.
  ModuleMatrix(uint8_t* memory, int rows, int cols) : bits_(memory), rows_(rows), cols_(cols), stride_(Stride(cols)) {
    std::memset(bits_, 0, BytesNeeded(rows, cols));
  }

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  void Set(int row, int col) { bits_[row * stride_ + (col >> 3)] |= static_cast<uint8_t>(0x80u >> (col & 7)); }
  bool Get(int row, int col) const { return (bits_[row * stride_ + (col >> 3)] >> (7 - (col & 7))) & 1; }

 private:
  uint8_t* bits_;
  int rows_;
  int cols_;
  std::size_t stride_;
};

}  // namespace stikora::cellmark
