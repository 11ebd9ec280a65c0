// Turns test data into a symbol through the library's C interface and reads that symbol back with
// ZXing, so the tests compare what an independent reader sees. Encode copies the returned bitmap
// into a Symbol, and both decoding helpers pass that through read, which paints it as a grey image
// with a white border. CaseName serves the parameterised suites by turning a comment into a test
// name.
#define ZX_USE_UTF8 1  // ecLevel() as std::string
#include "SymbolReader.h"

#include "Stripecode.h"

#include <ZXing/ReadBarcode.h>

namespace stikora::pdf417::test {

// Separators are added only after a word and trimmed at the end, so a name neither starts nor ends
// with '_' and has no doubled one. "3 x 3: rows grow" becomes "3_x_3_rows_grow".
std::string CaseName(const char* comment) {
  std::string name;
  for (const char* c = comment; *c; ++c) {
    const bool word = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
    if (word) name += *c;
    else if (!name.empty() && name.back() != '_') name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

// Data may be at most 65535 bytes, because the length is passed in 16 bits. On any result but 1
// the Symbol keeps its zero size and empty bitmap.
Symbol Encode(const std::string& data, const Options& o) {
  Symbol s;
  uint8_t* block = nullptr;
  int32_t w = -1, h = -1;
  s.result = Stripecode(reinterpret_cast<const uint8_t*>(data.data()), static_cast<uint16_t>(data.size()), &block,
                        static_cast<int16_t>(o.moduleWidth), static_cast<int16_t>(o.rowHeight),
                        static_cast<int16_t>(o.columns), static_cast<int16_t>(o.rows),
                        static_cast<int16_t>(o.aspectWidth), static_cast<int16_t>(o.aspectHeight),
                        static_cast<int16_t>(o.full), static_cast<int16_t>(o.level),
                        static_cast<int16_t>(o.orientation), &w, &h);
  if (s.result == 1) {
    s.width = w;
    s.height = h;
    // Rows are padded to whole bytes: a width of 137 pixels takes (137 + 7) / 8 = 18 bytes per
    // row. The copy has to be made before the library's block is freed.
    s.packed.assign(block, block + static_cast<size_t>(h) * ((w + 7) / 8));
    PDF417Free(block);
  }
  return s;
}

namespace {

// A Symbol from a failed Encode becomes a plain white 16 x 16 image, in which there is nothing to
// decode.
ZXing::Result read(const Symbol& symbol) {
  constexpr int kQuiet = 8;  // white border in pixels on every side
  const int w = symbol.width + 2 * kQuiet, h = symbol.height + 2 * kQuiet;
  std::vector<uint8_t> gray(static_cast<size_t>(w) * h, 255);
  for (int y = 0; y < symbol.height; ++y)
    for (int x = 0; x < symbol.width; ++x)
      if (symbol.pixel(x, y)) gray[static_cast<size_t>(y + kQuiet) * w + x + kQuiet] = 0;
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::PDF417).setTryDownscale(false).setTryHarder(true).setTryRotate(true);
  return ZXing::ReadBarcode({gray.data(), w, h, ZXing::ImageFormat::Lum}, hints);
}

}  // namespace

std::string DecodedLevel(const Symbol& symbol) {
  const ZXing::Result r = read(symbol);
  return r.isValid() ? r.ecLevel() : std::string();
}

std::optional<std::string> Decode(const Symbol& symbol) {
  const ZXing::Result r = read(symbol);
  // An absent value means that nothing was read, which keeps it apart from a symbol with empty
  // content.
  if (!r.isValid()) return std::nullopt;
  const auto& bytes = r.bytes();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace stikora::pdf417::test
