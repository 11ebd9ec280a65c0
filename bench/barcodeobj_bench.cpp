// Cost of the barcode object's rebuild: every picture-relevant setter rebuilds it, zoom steps
// rebuild it, and printing through graphics builds a print copy in printer dots.
#include <benchmark/benchmark.h>

#include "support/GuiBenchMain.h"


#include "barcode/OABarCode.h"

namespace {

using namespace stikora;

void Rebuild(benchmark::State& state, TBarCodeType type, const QString& data, double zoom) {
  TOABarCode barcode(nullptr);
  barcode.SetBarCodeType(type);
  if (IsTwoDimensional(type))
    barcode.SetData(data);
  else
    barcode.SetText(data);
  barcode.SetZoom(zoom);
  for (auto _ : state) {
    barcode.RebuildPicture();
    benchmark::DoNotOptimize(barcode.DstBitmap().constBits());
  }
}

void BM_Code128Screen(benchmark::State& state) { Rebuild(state, bcCode128, "ABCDEFGHIJ1234567890", 2.0); }
BENCHMARK(BM_Code128Screen);

void BM_Code128FractionalZoom(benchmark::State& state) { Rebuild(state, bcCode128, "ABCDEFGHIJ1234567890", 2.64); }
BENCHMARK(BM_Code128FractionalZoom);

void BM_Ean13Screen(benchmark::State& state) { Rebuild(state, bcCodeEAN13, "400638133393", 2.0); }
BENCHMARK(BM_Ean13Screen);

void BM_QrScreen(benchmark::State& state) { Rebuild(state, bcCodeQR, "https://example.org/label/0123456789", 2.0); }
BENCHMARK(BM_QrScreen);

void BM_Pdf417Screen(benchmark::State& state) {
  Rebuild(state, bcCodePDF417, "Lot 2026-12-15 serial 0123456789 net 500 g", 2.0);
}
BENCHMARK(BM_Pdf417Screen);

// What printing one barcode through graphics costs: the copy at zoom 1 in 300 dpi dots.
void BM_PrintCopy300(benchmark::State& state) {
  TOABarCode barcode(nullptr);
  barcode.SetText("ABCDEFGHIJ1234567890");
  barcode.SetPrnDPI(300);
  barcode.SetZoom(2.0);
  for (auto _ : state) benchmark::DoNotOptimize(barcode.PrintCopy());
}
BENCHMARK(BM_PrintCopy300);

}  // namespace

int main(int argc, char** argv) {
  return stikora::bench::RunWithGui(argc, argv);
}
