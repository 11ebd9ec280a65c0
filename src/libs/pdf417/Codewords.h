// Codeword values and limits shared by the encoder stages.
#pragma once

#include <cstdint>
#include <vector>

namespace stikora::pdf417 {

using Codewords = std::vector<uint16_t>;

constexpr int kMaxCodewords = 928;  // a symbol holds at most this many codewords in all
constexpr int kFieldSize = 929;     // codeword values are 0-928

// Mode codewords of the high-level encodation.
constexpr uint16_t kTextLatch = 900;
constexpr uint16_t kByteLatch = 901;
constexpr uint16_t kNumericLatch = 902;
constexpr uint16_t kByteShift = 913;
constexpr uint16_t kByteLatchSix = 924;  // byte compaction of a multiple of 6 bytes
constexpr uint16_t kPadding = 900;

}  // namespace stikora::pdf417
