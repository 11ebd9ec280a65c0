// Test helpers: call the library and read its symbols back with ZXing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stikora::pdf417::test {

struct Options {
  int moduleWidth = 2;
  int rowHeight = 6;
  int columns = 0;
  int rows = 0;
  int aspectWidth = 2;
  int aspectHeight = 1;
  int full = 1;
  int level = 2;
  int orientation = 0;
};

// A bitmap returned by Stripecode, unpacked to one byte per pixel (1 = dark).
struct Symbol {
  int result = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> packed;  // the block as returned
  uint8_t pixel(int x, int y) const { return (packed[y * ((width + 7) / 8) + x / 8] >> (7 - x % 8)) & 1; }
};

// A test name from a case's comment: letters and digits, other runs become '_'.
std::string CaseName(const char* comment);

// Name generator for parameterised suites whose cases carry a `comment`.
struct ByComment {
  template <class Info>
  std::string operator()(const Info& info) const {
    return CaseName(info.param.comment);
  }
};

Symbol Encode(const std::string& data, const Options& options);

// Decoded bytes of the symbol, or nothing when ZXing finds no PDF417 symbol.
std::optional<std::string> Decode(const Symbol& symbol);

// Error correction level ZXing reads from the row indicators ("" when nothing decodes).
std::string DecodedLevel(const Symbol& symbol);

}  // namespace stikora::pdf417::test
