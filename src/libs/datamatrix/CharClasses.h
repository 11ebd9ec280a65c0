#pragma once

#include <cstdint>

// Character classes that drive the choice of encodation mode.
namespace stikora::cellmark {

inline bool IsDigit(uint8_t b) { return b >= '0' && b <= '9'; }
inline bool IsHigh(uint8_t b) { return b >= 128; }
// Characters that C40 writes with one value: space, digits, capitals.
inline bool IsC40Basic(uint8_t b) { return b == ' ' || IsDigit(b) || (b >= 'A' && b <= 'Z'); }
// Characters that Text writes with one value: space, digits, small letters.
inline bool IsTextBasic(uint8_t b) { return b == ' ' || IsDigit(b) || (b >= 'a' && b <= 'z'); }
inline bool IsEdifact(uint8_t b) { return b >= 32 && b <= 94; }

}  // namespace stikora::cellmark
