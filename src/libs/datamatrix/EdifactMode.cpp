#include "CharClasses.h"
#include "Modes.h"

namespace stikora::cellmark {
namespace {

constexpr uint8_t kEdifactUnlatch = 31;

// Packs six-bit values four to three codewords; a last partial group is padded with zero bits
// to whole codewords.
class SixBitPacker {
 public:
  explicit SixBitPacker(CodewordBuffer& out) : out_(out) {}
  void Add(uint8_t value) {
    bits_ = (bits_ << 6) | (value & 0x3F);
    if (++count_ == 4) {
      out_.Push(static_cast<uint8_t>(bits_ >> 16));
      out_.Push(static_cast<uint8_t>(bits_ >> 8));
      out_.Push(static_cast<uint8_t>(bits_));
      bits_ = 0;
      count_ = 0;
    }
  }
  void Flush() {
    if (count_ == 0) return;
    const int bits = 6 * count_;
    const uint32_t aligned = bits_ << (24 - bits);
    for (int written = 0; written < bits; written += 8) out_.Push(static_cast<uint8_t>(aligned >> (16 - written)));
    bits_ = 0;
    count_ = 0;
  }

 private:
  CodewordBuffer& out_;
  uint32_t bits_ = 0;
  int count_ = 0;
};

}  // namespace

bool EncodeEdifact(const uint8_t* data, std::size_t n, CodewordBuffer& out) {
  if (n == 0) return true;
  for (std::size_t i = 0; i < n; ++i) {
    if (!IsEdifact(data[i])) return false;
  }
  // The unlatch value takes the place of the last value of a whole group where it can; the
  // characters it pushes out follow in ASCII.
  std::size_t packed = n;
  switch (n % 4) {
    case 0:
      packed = n - 1;
      break;
    case 1:
      packed = n >= 5 ? n - 2 : n;
      break;
    default:
      break;
  }
  out.Push(kLatchEdifact);
  SixBitPacker packer(out);
  for (std::size_t i = 0; i < packed; ++i) packer.Add(data[i] & 0x3F);  // 64-94 lose bit 6
  packer.Add(kEdifactUnlatch);
  packer.Flush();
  return EncodeAscii(data + packed, n - packed, out);
}

}  // namespace stikora::cellmark
