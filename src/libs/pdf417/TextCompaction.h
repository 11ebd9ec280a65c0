// Text compaction: the four submodes with their latches and shifts.
#pragma once

#include "Codewords.h"

#include <cstddef>

namespace stikora::pdf417 {

enum class Submode : uint8_t { Alpha, Lower, Mixed, Punctuation };

// True for the bytes text compaction can write: 32-126, tab, line feed and carriage return.
bool IsTextByte(uint8_t byte);

// Appends the codewords for `count` text bytes, starting in `submode`, and returns the submode in
// effect for a decoder afterwards (an odd sub-value count is completed with 29, which in the
// punctuation submode latches back to Alpha).
Submode CompactText(const uint8_t* text, size_t count, Submode submode, Codewords& out);

// Codewords CompactText() would append for the same text.
size_t TextCost(const uint8_t* text, size_t count, Submode submode);

}  // namespace stikora::pdf417
