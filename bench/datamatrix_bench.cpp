// DataMatrix encoding speed: Cellmark against libzint and libdmtx on 500 bytes of mixed label
// text in a square symbol. Each does its whole job from data to a picture at one pixel per
// module; libzint's matrix alone (without its raster step) is measured as well.
#include <benchmark/benchmark.h>
#include <dmtx.h>
#include <zint.h>

#include <string>
#include <vector>

#include "Cellmark.h"

namespace {

const std::string& MixedText() {
  static const std::string text = [] {
    const std::string pieces[] = {"Lot 4711-B; ",     "best before 2027-01-31, ", "SERIAL 00123456789 ",
                                  "net wt. 12.5 kg ", "Stikora label/ABC:xyz ",   "(store below 25 C) "};
    std::string s;
    for (int i = 0; s.size() < 500; ++i) s += pieces[i % 6];
    s.resize(500);
    return s;
  }();
  return text;
}

void BM_Cellmark(benchmark::State& state) {
  const std::string& data = MixedText();
  std::vector<uint8_t> work(CELLMARK_WORK_BYTES);
  std::vector<uint8_t> bitmap(20 * 146);
  for (auto _ : state) {
    int32_t lineBytes = 20, lines = 146;
    const int32_t rc =
        Cellmark(work.data(), bitmap.data(), &lineBytes, &lines, reinterpret_cast<const uint8_t*>(data.data()),
                 static_cast<int32_t>(data.size()), 1, 0, 1, 0);
    if (rc != 0) state.SkipWithError("Cellmark failed");
    benchmark::DoNotOptimize(bitmap.data());
    state.counters["side"] = lineBytes - 2;  // the symbol in modules, for comparing like with like
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Cellmark);

void ZintRun(benchmark::State& state, bool raster) {
  const std::string& data = MixedText();
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_DATAMATRIX;
    symbol->option_3 = DM_SQUARE;
    symbol->input_mode = DATA_MODE;
    symbol->scale = 0.5f;  // one pixel per module
    const int rc = raster ? ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                                       static_cast<int>(data.size()), 0)
                          : ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                            static_cast<int>(data.size()));
    if (rc >= ZINT_ERROR) state.SkipWithError("zint failed");
    benchmark::DoNotOptimize(symbol->encoded_data);
    state.counters["side"] = symbol->width;
    ZBarcode_Delete(symbol);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}

void BM_Zint(benchmark::State& state) { ZintRun(state, true); }
BENCHMARK(BM_Zint);

void BM_ZintMatrixOnly(benchmark::State& state) { ZintRun(state, false); }
BENCHMARK(BM_ZintMatrixOnly);

void BM_Dmtx(benchmark::State& state) {
  std::string data = MixedText();
  for (auto _ : state) {
    DmtxEncode* enc = dmtxEncodeCreate();
    dmtxEncodeSetProp(enc, DmtxPropSizeRequest, DmtxSymbolSquareAuto);
    dmtxEncodeSetProp(enc, DmtxPropModuleSize, 1);
    dmtxEncodeSetProp(enc, DmtxPropMarginSize, 1);
    if (dmtxEncodeDataMatrix(enc, static_cast<int>(data.size()), reinterpret_cast<unsigned char*>(data.data())) !=
        DmtxPass) {
      state.SkipWithError("libdmtx failed");
    }
    benchmark::DoNotOptimize(enc->image);
    state.counters["side"] = enc->region.symbolRows;
    dmtxEncodeDestroy(&enc);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Dmtx);

}  // namespace

BENCHMARK_MAIN();
