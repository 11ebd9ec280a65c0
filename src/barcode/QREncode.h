#pragma once

// The QR encoder behind the barcode object: one call that takes the module size, the model, the
// kanji table and a request string, and fills a caller's buffer with the symbol's dots.

#include <cstdint>

namespace stikora {

inline constexpr int kQrWorkBufferSize = 5001;
inline constexpr int kQrOutputBufferSize = 60001;

// Encodes a QR symbol.
// - work: kQrWorkBufferSize bytes of scratch space for the encoder; the caller never reads it.
// - output: kQrOutputBufferSize bytes, zeroed by the caller. Receives S rows of ceil(S/8)
//   bytes; the most significant bit of a row's first byte is its leftmost dot, a set bit is a
//   dark dot.
// - moduleSize: dots per module (at least 1).
// - model: 1 or 2. Both produce a Model 2 symbol (see QREncode.cpp).
// - kanjiTable: 1 Japanese, the data is Shift-JIS and kanji pairs use kanji mode; 0 Chinese,
//   every byte outside the numeric and alphanumeric sets goes into byte mode.
// - request: zero-terminated; the error level "L", "M", "Q" or "H", then an optional mask
//   digit 0-7 (automatic mask when absent), then the input mode "A" (automatic) or "M"
//   (manual), then ",", then the data. Manual data is a list of segments, each a mode letter
//   and its content: "N" digits, "A" alphanumeric characters and "K" Shift-JIS kanji run to
//   the next "," or the end; "B" takes a four-digit byte count and exactly that many bytes,
//   and may be followed by a ",".
// Returns S, the side of the symbol in dots (modules × moduleSize, no quiet zone), or a
// negative value: -1 a bad argument or request, -2 data the symbology cannot hold, -3 a
// symbol too large for the output buffer.
std::int32_t QRencode(std::uint8_t* work, std::uint8_t* output, int moduleSize, int model, int kanjiTable,
                      const char* request);

}  // namespace stikora
