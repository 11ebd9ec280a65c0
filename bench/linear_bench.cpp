// Speed of the linear encoders beside libzint, symbol by symbol: the same data into a raster of
// one dot per module and the same height, 100 dots, without human-readable text. Stikora takes
// the barcode object's path: validation, the element sequence, and a new 1-bit raster with the
// bars. libzint makes its own raster of the symbol (one byte per pixel, the closest it has to a
// 1-bit raster). Each run ends with a table of the ratios (libzint's time / Stikora's): the
// benchmarks run in random order, five times each unless told otherwise.
//
//   build/bin/linear_bench                                  the whole comparison
//   build/bin/linear_bench --benchmark_filter=Code128       one symbol

#include "barcode/BarSequence.h"
#include "barcode/LinearEncoder.h"
#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace stikora;

constexpr int kNarrow = 1, kHeight = 100;
constexpr int kGuardExtension = 13;  // 1.65 mm at 203 dpi
constexpr int kBearer = 24;          // 3 mm at 203 dpi

struct Case {
  const char* name;
  TBarCodeType type;
  QByteArray data;
  TLinearOptions options;
  int zint = 0;         // libzint's symbology, 0 where it has none
  int zintCheck = 0;    // its option_2 (check character)
  QByteArray zintData;  // when it writes the same symbol differently
  int wide = 3;         // wide elements in dots, as wide as libzint draws them at this size
};

TLinearOptions Check() {
  TLinearOptions o;
  o.check = true;
  return o;
}
TLinearOptions Guards() {
  TLinearOptions o;
  o.guardExtension = kGuardExtension;
  return o;
}
TLinearOptions Bearer() {
  TLinearOptions o;
  o.check = true;
  o.bearer = kBearer;
  return o;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases{
      {"Code128", bcCode128, "ABCDEFGHIJ1234567890", {}, BARCODE_CODE128},
      {"EAN13", bcCodeEAN13, "400638133393", Guards(), BARCODE_EANX},
      {"Inter25", bcCodeInter25, "1234567890", {}, BARCODE_C25INTER},
      {"Code39", bcCode39, "CODE39TEST", {}, BARCODE_CODE39, 0, {}, 2},
      {"Industrial25", bcCodeIndustrial25, "1234567890", {}, BARCODE_C25IND},
      {"EurMatrix", bcCodeEurMatrix, "1234567890", {}, BARCODE_C25STANDARD, 1},
      {"JanMatrix", bcCodeJanMatrix, "1234567890", {}},
      {"Code39Ex", bcCode39Ex, "Code39 ext!", {}, BARCODE_EXCODE39, 0, {}, 2},
      {"HBIC", bcCodeHBIC, "CODE39TEST", {}, BARCODE_CODE39, 1, {}, 2},
      {"Codabar", bcCodeCodabar, "A40156B", {}, BARCODE_CODABAR, 0, {}, 2},
      {"Code93", bcCode93, "CODE93TEST", Check(), BARCODE_CODE93},
      {"EAN8", bcCodeEAN8, "5512345", Guards(), BARCODE_EANX},
      {"UPCA", bcCodeUPCA, "03600029145", Guards(), BARCODE_UPCA},
      {"UPCE", bcCodeUPCE, "123456", Guards(), BARCODE_UPCE},
      // Start C, FNC1, "00" and 17 digits with their check digit: an SSCC-18.
      {"UccEan", bcCodeUccEan, "0034012345123456789", {}, BARCODE_NVE18, 0, "34012345123456789"},
      {"UPC2", bcCodeUPC2, "12", {}, BARCODE_EANX},
      {"UPC5", bcCodeUPC5, "52495", {}, BARCODE_EANX},
      {"Postnet", bcCodePostnet, "12345678901", {}, BARCODE_POSTNET},
      // 13 digits and a check digit in a bearer frame: an ITF-14.
      {"CYM", bcCodeCYM, "1234567890123", Bearer(), BARCODE_ITF14},
      {"Post25", bcCodePost25, "12345678901", {}},
      {"UCCEAN128", bcCodeUCCEAN128, "0104006381333931", {}, BARCODE_GS1_128, 0, "[01]04006381333931"},
  };
  return cases;
}

// The barcode object's path: validate (converting Code 128 plain data), encode, draw.
bool StikoraRaster(const Case& c, QImage& raster) {
  QByteArray symbol = c.data;
  TDataCheck check{};
  bool valid = false;
  if (c.type == bcCode128) {
    valid = CheckCode128AutoData(c.data, kNarrow, kHeight, false, check, &symbol);
  } else {
    valid = CheckBarcodeData(c.type, c.data, kNarrow, c.wide, kHeight, check);
    if (valid && c.type == bcCodeUCCEAN128)
      valid = CheckCode128AutoData(c.data, kNarrow, kHeight, true, check, &symbol);
  }
  TBarSequence sequence;
  EncodeSymbol(c.type, symbol, kNarrow, c.wide, c.options, sequence);
  raster = BarRaster(sequence, kHeight, c.options.guardExtension, sequence.Width() + 2,
                     kHeight + c.options.guardExtension + 2 * c.options.bearer);
  return valid;
}

void Stikora(benchmark::State& state, const Case& c) {
  QImage raster;
  if (!StikoraRaster(c, raster)) state.SkipWithError("invalid data");
  for (auto _ : state) {
    StikoraRaster(c, raster);
    benchmark::DoNotOptimize(raster.constBits());
  }
  state.counters["width"] = raster.width();
  state.counters["height"] = raster.height();
}

void Zint(benchmark::State& state, const Case& c) {
  const QByteArray& data = c.zintData.isEmpty() ? c.data : c.zintData;
  zint_symbol* symbol = ZBarcode_Create();
  for (auto _ : state) {
    ZBarcode_Clear(symbol);
    symbol->symbology = c.zint;
    symbol->option_2 = c.zintCheck;
    symbol->height = kHeight;  // in modules, one pixel each at scale 0.5
    symbol->scale = 0.5f;
    symbol->show_hrt = 0;
    symbol->output_options = OUT_BUFFER_INTERMEDIATE;
    const int error = ZBarcode_Encode_and_Buffer(
        symbol, reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    if (error >= ZINT_ERROR) {
      state.SkipWithError(symbol->errtxt);
      break;
    }
    benchmark::DoNotOptimize(symbol->bitmap);
  }
  state.counters["width"] = symbol->bitmap_width;
  state.counters["height"] = symbol->bitmap_height;
  ZBarcode_Delete(symbol);
}

}  // namespace

int main(int argc, char** argv) {
  // Without repetitions of its own a run repeats each benchmark five times in random order.
  std::vector<char*> args(argv, argv + argc);
  bool repetitionsGiven = false;
  for (int i = 1; i < argc; ++i)
    repetitionsGiven = repetitionsGiven || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
  static char repetitions[] = "--benchmark_repetitions=5";
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  if (!repetitionsGiven) {
    args.push_back(repetitions);
    args.push_back(interleave);
  }
  int count = int(args.size());
  for (const Case& c : Cases()) {
    benchmark::RegisterBenchmark((std::string("Stikora/") + c.name).c_str(), Stikora, c);
    if (c.zint) benchmark::RegisterBenchmark((std::string("libzint/") + c.name).c_str(), Zint, c);
  }
  benchmark::Initialize(&count, args.data());
  stikora::bench::RatioReporter reporter("Stikora", "libzint");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
