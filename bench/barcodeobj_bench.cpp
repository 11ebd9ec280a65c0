// Cost of the barcode object's rebuild: every picture-relevant setter rebuilds it, zoom steps
// rebuild it, and printing through graphics builds a print copy in printer dots. One rebuild per
// symbology family at 200 % with the human-readable line in the default outline font, and the
// designer's case of a data change (the data typed anew: validation, bars and line).
//
//   build/bin/barcodeobj_bench --benchmark_filter=DataChange   the designer's edit, in µs
#include <benchmark/benchmark.h>

#include <string>

#include "support/GuiBenchMain.h"

#include "barcode/OABarCode.h"

namespace {

using namespace stikora;

struct TFamilyCase {
  const char* name;
  TBarCodeType type;
  const char* data;
};

// One symbol per family of encoders, at the lengths labels use.
constexpr TFamilyCase kFamilies[] = {
    {"Code128", bcCode128, "ABCDEFGHIJ1234567890"},
    {"UCCEAN128", bcCodeUCCEAN128, "0104006381333931"},
    {"EAN13", bcCodeEAN13, "400638133393"},
    {"UPCA", bcCodeUPCA, "03600029145"},
    {"Inter25", bcCodeInter25, "1234567890"},
    {"CYM", bcCodeCYM, "1234567890123"},
    {"Code39", bcCode39, "CODE39TEST"},
    {"Codabar", bcCodeCodabar, "40156"},  // start and stop letters are settings of their own
    {"Code93", bcCode93, "CODE93TEST"},
    {"Postnet", bcCodePostnet, "12345678901"},
    {"QR", bcCodeQR, "https://example.org/label/0123456789"},
    {"PDF417", bcCodePDF417, "Lot 2026-12-15 serial 0123456789 net 500 g"},
};

void SetSymbolData(TOABarCode& barcode, TBarCodeType type, const QString& data) {
  if (IsTwoDimensional(type))
    barcode.SetData(data);
  else
    barcode.SetText(data);
}

void Rebuild(benchmark::State& state, TBarCodeType type, const QString& data, double zoom) {
  TOABarCode barcode(nullptr);
  barcode.SetBarCodeType(type);
  SetSymbolData(barcode, type, data);
  barcode.SetZoom(zoom);
  for (auto _ : state) {
    barcode.RebuildPicture();
    benchmark::DoNotOptimize(barcode.DstBitmap().constBits());
  }
}

// The designer after an edit of the data: the setter stores the new data and rebuilds. Two
// values of the same length take turns, so every iteration is a change.
void BM_Code128DataChange(benchmark::State& state) {
  TOABarCode barcode(nullptr);
  barcode.SetBarCodeType(bcCode128);
  barcode.SetZoom(2.0);
  const QString values[] = {QStringLiteral("ABCDEFGHIJ1234567890"), QStringLiteral("ABCDEFGHIJ1234567891")};
  int turn = 0;
  for (auto _ : state) {
    barcode.SetText(values[turn ^= 1]);
    benchmark::DoNotOptimize(barcode.DstBitmap().constBits());
  }
}
BENCHMARK(BM_Code128DataChange)->Unit(benchmark::kMicrosecond);

void BM_Code128FractionalZoom(benchmark::State& state) { Rebuild(state, bcCode128, "ABCDEFGHIJ1234567890", 2.64); }
BENCHMARK(BM_Code128FractionalZoom)->Unit(benchmark::kMicrosecond);

// What printing one barcode through graphics costs: the copy at zoom 1 in 300 dpi dots.
void BM_PrintCopy300(benchmark::State& state) {
  TOABarCode barcode(nullptr);
  barcode.SetText("ABCDEFGHIJ1234567890");
  barcode.SetPrnDPI(300);
  barcode.SetZoom(2.0);
  for (auto _ : state) benchmark::DoNotOptimize(barcode.PrintCopy());
}
BENCHMARK(BM_PrintCopy300)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  for (const TFamilyCase& c : kFamilies)
    benchmark::RegisterBenchmark((std::string("BM_Screen/") + c.name).c_str(),
                                 [c](benchmark::State& state) { Rebuild(state, c.type, QString::fromLatin1(c.data), 2.0); })
        ->Unit(benchmark::kMicrosecond);
  return stikora::bench::RunWithGui(argc, argv);
}
