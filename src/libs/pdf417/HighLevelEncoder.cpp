#include "HighLevelEncoder.h"

#include "Compaction.h"
#include "TextCompaction.h"

#include <vector>

namespace stikora::pdf417 {

namespace {

constexpr size_t kMinNumericRun = 13;  // digits worth a numeric latch
constexpr size_t kMinTextRun = 5;      // text characters that always go to text compaction

enum class Mode { Text, Byte, Numeric };

class Encoder {
 public:
  Encoder(const uint8_t* data, size_t length, Codewords& out)
      : data_(data), length_(length), out_(out), digitRun_(length + 1), textRun_(length + 1) {
    // Run lengths from every position, counted backwards once.
    for (size_t i = length; i-- > 0;) {
      const uint8_t c = data[i];
      digitRun_[i] = (c >= '0' && c <= '9') ? digitRun_[i + 1] + 1 : 0;
      textRun_[i] = (IsTextByte(c) && digitRun_[i] < kMinNumericRun) ? textRun_[i + 1] + 1 : 0;
    }
  }

  Result run() {
    out_.clear();
    size_t pos = 0;
    while (pos < length_) {
      if (digitRun_[pos] >= kMinNumericRun) {
        pos = numericStep(pos);
      } else if (textQualifies(pos, currentSubmode())) {
        pos = textStep(pos);
      } else {
        pos = byteStep(pos);
      }
      if (out_.size() > static_cast<size_t>(kMaxCodewords)) return Result::TooManyCodewords;
    }
    return Result::Ok;
  }

 private:
  // A text compaction step starts from the current submode only while text compaction goes on;
  // a text latch resets it to Alpha.
  Submode currentSubmode() const { return mode_ == Mode::Text ? submode_ : Submode::Alpha; }

  bool textQualifies(size_t pos, Submode from) const {
    const size_t t = textRun_[pos];
    if (t >= kMinTextRun) return true;
    return t >= 1 && TextCost(data_ + pos, t, from) < t;
  }

  size_t numericStep(size_t pos) {
    const size_t d = digitRun_[pos];
    out_.push_back(kNumericLatch);
    CompactDigits(data_ + pos, d, out_);
    mode_ = Mode::Numeric;
    return pos + d;
  }

  size_t textStep(size_t pos) {
    const size_t t = textRun_[pos];
    if (mode_ != Mode::Text) out_.push_back(kTextLatch);
    submode_ = CompactText(data_ + pos, t, currentSubmode(), out_);
    mode_ = Mode::Text;
    return pos + t;
  }

  size_t byteStep(size_t pos) {
    const bool inText = mode_ == Mode::Text;
    size_t end = pos + 1;
    if (!(inText && end < length_ && textRun_[end] < kMinTextRun && textQualifies(end, submode_))) {
      while (end < length_ && digitRun_[end] < kMinNumericRun && textRun_[end] < kMinTextRun) ++end;
    }
    const size_t count = end - pos;
    if (count == 1 && inText && end < length_ && textQualifies(end, submode_)) {
      // A lone byte inside text: shift for it and keep the text submode.
      out_.push_back(kByteShift);
      out_.push_back(data_[pos]);
      return end;
    }
    out_.push_back(count % 6 == 0 ? kByteLatchSix : kByteLatch);
    CompactBytes(data_ + pos, count, out_);
    mode_ = Mode::Byte;
    return end;
  }

  const uint8_t* data_;
  size_t length_;
  Codewords& out_;
  std::vector<uint16_t> digitRun_;
  std::vector<uint16_t> textRun_;
  Mode mode_ = Mode::Text;
  Submode submode_ = Submode::Alpha;
};

}  // namespace

Result EncodeHighLevel(const uint8_t* data, size_t length, Codewords& out) {
  return Encoder(data, length, out).run();
}

}  // namespace stikora::pdf417
