#pragma once

#include <cstddef>
#include <cstdint>

#include "CodewordBuffer.h"
#include "SymbolSizes.h"

namespace stikora::cellmark {

// Result of turning the data into data codewords.
struct EncodedData {
  bool ok = false;
  // The data ends in C40 or Text and its closing Unlatch was dropped; it is written back when the
  // symbol has room for it.
  bool openC40Text = false;
};

// Data codewords for the data, segment by segment (see Segmenter). Fails when a segment cannot
// be encoded or the codewords overflow the buffer.
EncodedData EncodeData(const uint8_t* data, std::size_t length, CodewordBuffer& out);

// Chooses the smallest symbol of the shape that holds the data codewords, closes an open C40 or
// Text segment when there is room and fills the rest with pad codewords. Null when none fits.
const SymbolSize* FinishData(const EncodedData& encoded, Shape shape, CodewordBuffer& out);

}  // namespace stikora::cellmark
