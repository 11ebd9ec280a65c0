// Encoding and drawing speed of the linear encoders: validation, width, a fresh 1-bit raster
// and the bars, narrow width 2 dots and 100 dots high, beside libzint producing its raster of
// the same symbol (1 byte per pixel, no human-readable text).

#include "barcode/BarSequence.h"
#include "barcode/LinearEncoder.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstring>

namespace {

using namespace stikora;

constexpr int kNarrow = 2, kWide = 5, kHeight = 100;
constexpr int kGuardExtension = 13;  // 1.65 mm at 203 dpi

const QByteArray kCode128Data = "ABCDEFGHIJ1234567890";
const QByteArray kEan13Data = "400638133393";
const QByteArray kInter25Data = "1234567890";
const QByteArray kCode39Data = "CODE39TEST";

// The barcode object's path: validate, size the raster, draw.
void DrawStikora(benchmark::State& state, TBarCodeType type, const QByteArray& data,
                 const TLinearOptions& options = {}) {
  for (auto _ : state) {
    QByteArray symbolData = data;
    TDataCheck check{};
    if (type == bcCode128) {
      CheckCode128AutoData(data, kNarrow, kHeight, false, check, &symbolData);
    } else {
      CheckBarcodeData(type, data, kNarrow, kWide, kHeight, check);
    }
    const int width = SymbolWidth(type, symbolData, kNarrow, kWide, options) + 2;
    QImage raster = NewBarRaster(width, kHeight + options.guardExtension);
    DrawSymbol(type, symbolData, kNarrow, kWide, kHeight, raster, options);
    benchmark::DoNotOptimize(raster.constBits());
  }
}

void DrawZint(benchmark::State& state, int symbology, const QByteArray& data) {
  zint_symbol* symbol = ZBarcode_Create();
  for (auto _ : state) {
    ZBarcode_Clear(symbol);
    symbol->symbology = symbology;
    symbol->height = kHeight / kNarrow;  // in modules
    symbol->scale = 1.0f;                // 2 pixels per module
    symbol->show_hrt = 0;
    symbol->output_options = OUT_BUFFER_INTERMEDIATE;
    const int error = ZBarcode_Encode_and_Buffer(
        symbol, reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    if (error >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
    benchmark::DoNotOptimize(symbol->bitmap);
  }
  ZBarcode_Delete(symbol);
}

void Stikora_Code128(benchmark::State& s) { DrawStikora(s, bcCode128, kCode128Data); }
void Zint_Code128(benchmark::State& s) { DrawZint(s, BARCODE_CODE128, kCode128Data); }
void Stikora_EAN13(benchmark::State& s) {
  TLinearOptions options;
  options.guardExtension = kGuardExtension;
  DrawStikora(s, bcCodeEAN13, kEan13Data, options);
}
void Zint_EAN13(benchmark::State& s) { DrawZint(s, BARCODE_EANX, kEan13Data); }
void Stikora_Inter25(benchmark::State& s) { DrawStikora(s, bcCodeInter25, kInter25Data); }
void Zint_Inter25(benchmark::State& s) { DrawZint(s, BARCODE_C25INTER, kInter25Data); }
void Stikora_Code39(benchmark::State& s) { DrawStikora(s, bcCode39, kCode39Data); }
void Zint_Code39(benchmark::State& s) { DrawZint(s, BARCODE_CODE39, kCode39Data); }

BENCHMARK(Stikora_Code128);
BENCHMARK(Zint_Code128);
BENCHMARK(Stikora_EAN13);
BENCHMARK(Zint_EAN13);
BENCHMARK(Stikora_Inter25);
BENCHMARK(Zint_Inter25);
BENCHMARK(Stikora_Code39);
BENCHMARK(Zint_Code39);

}  // namespace

BENCHMARK_MAIN();
