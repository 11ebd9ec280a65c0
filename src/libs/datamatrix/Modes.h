#pragma once

#include <cstddef>
#include <cstdint>

#include "CodewordBuffer.h"

// The encodation modes. Each writes one segment of the data as codewords, including the latch
// that enters the mode and whatever returns the decoder to ASCII at the segment's end. They
// return false when the segment holds a byte the mode cannot encode.
namespace stikora::cellmark {

enum class Mode : uint8_t { Ascii, Digits, C40, Text, Edifact, Base256 };

// Latch codewords from ASCII into the other modes, and the unlatch of C40 and Text.
inline constexpr uint8_t kLatchC40 = 230;
inline constexpr uint8_t kLatchBase256 = 231;
inline constexpr uint8_t kUpperShift = 235;
inline constexpr uint8_t kLatchText = 239;
inline constexpr uint8_t kLatchEdifact = 240;
inline constexpr uint8_t kUnlatch = 254;

// One character in ASCII: below 128 its value + 1, above that Upper Shift and value - 127.
void PushAsciiChar(uint8_t b, CodewordBuffer& out);

bool EncodeAscii(const uint8_t* data, std::size_t n, CodewordBuffer& out);
// Digits two at a time as 130 + their number; an odd last digit as plain ASCII.
bool EncodeDigits(const uint8_t* data, std::size_t n, CodewordBuffer& out);
// C40 (text = false) or Text (text = true): triples of values in codeword pairs, then Unlatch and
// the characters that did not fill a whole triple in ASCII.
bool EncodeC40Text(const uint8_t* data, std::size_t n, bool text, CodewordBuffer& out);
bool EncodeEdifact(const uint8_t* data, std::size_t n, CodewordBuffer& out);
// A length field and the bytes, each randomised by its position in the stream.
bool EncodeBase256(const uint8_t* data, std::size_t n, CodewordBuffer& out);

inline constexpr std::size_t kMaxBase256Segment = 1555;

}  // namespace stikora::cellmark
