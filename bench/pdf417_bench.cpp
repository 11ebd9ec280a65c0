// PDF417 encoding speed: Stripecode against libzint on 1,000 bytes of mixed text at level 3.
#include "Stripecode.h"

#include <benchmark/benchmark.h>

#ifdef STIKORA_HAVE_ZINT
#include <zint.h>
#endif

#include <string>

namespace {

constexpr int kLevel = 3;
constexpr int kColumns = 20;

// Label-like text: words in both cases, numbers of every length, punctuation and line breaks.
const std::string& mixedText() {
  static const std::string text = [] {
    const char* parts[] = {"Order No. ", "20261215-0042", "; Ship to: ", "Kowalski & Sons Ltd.",
                           "\r\n", "Item ", "4006381333931", " qty 12 @ $3.50/ea, ", "batch ",
                           "lot#A7-", "x", "Expires: 2027-06-30. ", "Handle with care!", "\r\n"};
    std::string s;
    for (size_t i = 0; s.size() < 1000; ++i) s += parts[i % std::size(parts)];
    s.resize(1000);
    return s;
  }();
  return text;
}

void BM_Stripecode(benchmark::State& state) {
  const std::string& data = mixedText();
  const auto moduleWidth = static_cast<int16_t>(state.range(0));
  for (auto _ : state) {
    uint8_t* bitmap = nullptr;
    int32_t width = 0, height = 0;
    const int32_t r = Stripecode(reinterpret_cast<const uint8_t*>(data.data()), static_cast<uint16_t>(data.size()),
                                 &bitmap, moduleWidth, static_cast<int16_t>(3 * moduleWidth), kColumns, 3, 0, 0, 1,
                                 kLevel, 0, &width, &height);
    if (r != 1) state.SkipWithError("Stripecode failed");
    benchmark::DoNotOptimize(bitmap);
    PDF417Free(bitmap);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Stripecode)->Arg(1)->Arg(2);

#ifdef STIKORA_HAVE_ZINT
// Encoding to zint's module matrix only (no pixels): less work than Stripecode does.
void BM_ZintModules(benchmark::State& state) {
  const std::string& data = mixedText();
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_PDF417;
    symbol->option_1 = kLevel;
    symbol->option_2 = kColumns;
    if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) >= ZINT_ERROR)
      state.SkipWithError("zint failed");
    benchmark::DoNotOptimize(symbol->encoded_data);
    ZBarcode_Delete(symbol);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_ZintModules);

// Encoding and rendering to zint's pixel buffer, the counterpart of Stripecode's bitmap.
void BM_ZintBitmap(benchmark::State& state) {
  const std::string& data = mixedText();
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_PDF417;
    symbol->option_1 = kLevel;
    symbol->option_2 = kColumns;
    symbol->scale = static_cast<float>(state.range(0)) / 2;  // zint's scale 0.5 is one pixel per module
    if (ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                   static_cast<int>(data.size()), 0) >= ZINT_ERROR)
      state.SkipWithError("zint failed");
    benchmark::DoNotOptimize(symbol->bitmap);
    ZBarcode_Delete(symbol);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_ZintBitmap)->Arg(1)->Arg(2);
#endif

}  // namespace

BENCHMARK_MAIN();
