// High-level encodation: data bytes to data codewords, choosing text, byte and numeric compaction.
#pragma once

#include "Codewords.h"
#include "ResultCode.h"

#include <cstddef>

namespace stikora::pdf417 {

// Replaces `out` with the data codewords for the bytes (no length descriptor). Fails with
// TooManyCodewords once more than 928 codewords would be needed.
Result EncodeHighLevel(const uint8_t* data, size_t length, Codewords& out);

}  // namespace stikora::pdf417
