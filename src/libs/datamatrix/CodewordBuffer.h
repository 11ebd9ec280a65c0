#pragma once

#include <cstddef>
#include <cstdint>

namespace stikora::cellmark {

// Data and error correction codewords of one symbol; the largest symbol holds 2178.
inline constexpr std::size_t kMaxCodewords = 2178;

// Fixed-capacity codeword stream. Writing past the end sets a flag instead of growing, so that
// input of any length costs bounded work and memory.
class CodewordBuffer {
 public:
  void Push(uint8_t codeword) {
    if (count_ < kMaxCodewords) {
      words_[count_++] = codeword;
    } else {
      overflow_ = true;
    }
  }
  void Pop() {
    if (count_ > 0) --count_;
  }
  // 1-based position the next codeword takes in the stream (used by the randomising rules).
  std::size_t NextPosition() const { return count_ + 1; }
  std::size_t Size() const { return count_; }
  bool Overflow() const { return overflow_; }
  uint8_t Back() const { return count_ > 0 ? words_[count_ - 1] : 0; }
  uint8_t& operator[](std::size_t i) { return words_[i]; }
  uint8_t operator[](std::size_t i) const { return words_[i]; }
  uint8_t* Data() { return words_; }
  const uint8_t* Data() const { return words_; }

 private:
  uint8_t words_[kMaxCodewords];
  std::size_t count_ = 0;
  bool overflow_ = false;
};

}  // namespace stikora::cellmark
