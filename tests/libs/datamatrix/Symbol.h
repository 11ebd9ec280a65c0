#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Calls the library and reads its pictures back: the helpers every DataMatrix test shares.
namespace stikora::cellmark::test {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct Options {
  int moduleSize = 3;
  int orientation = 0;
  int polarity = 1;
  int shape = 0;
};

// One call of Cellmark with a bitmap large enough for any symbol.
struct Picture {
  int32_t result = 0;
  int32_t width = 0;  // pixels, as reported by the call
  int32_t height = 0;
  int32_t lineBytes = 0;
  std::vector<uint8_t> bits;
  int polarity = 1;

  bool Dark(int x, int y) const {
    const bool set = (bits[static_cast<std::size_t>(y) * lineBytes + x / 8] >> (7 - x % 8)) & 1;
    return set == (polarity == 1);
  }
  // Side lengths in modules, quiet zone included.
  int ModulesAcross(int moduleSize) const { return width / moduleSize; }
  int ModulesDown(int moduleSize) const { return height / moduleSize; }
};

Picture Draw(const Bytes& data, const Options& options = {});

// ZXing's reading of the picture (with a wide light margin added), or nothing.
std::optional<Bytes> Decode(const Picture& picture, bool pure = true);

// Draws and decodes in one go; nothing when either step fails.
std::optional<Bytes> RoundTrip(const Bytes& data, const Options& options = {});

}  // namespace stikora::cellmark::test
