// Cost of producing a label's command stream: every label with variable content renders and
// downloads its graphics again, so this is what printing many labels costs on the computer.
#include <benchmark/benchmark.h>

#include "support/BenchLabel.h"
#include "support/GuiBenchMain.h"

#include <QPainter>

#include "barcode/OABarCode.h"
#include "base/LegacyCodePage.h"
#include "document/LabelDocument.h"
#include "document/PrinterSettingRecord.h"
#include "objects/OAImage.h"
#include "objects/OAText.h"
#include "printing/LabelForm.h"
#include "printing/Pcx.h"

namespace {

using namespace stikora;

// A colour picture with soft shading, so that dithering has work to do.
QImage Picture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB888);
  img.fill(Qt::white);
  QPainter p(&img);
  QRadialGradient shade(w / 3.0, h / 3.0, w / 1.5);
  shade.setColorAt(0, QColor(250, 220, 40));
  shade.setColorAt(1, QColor(20, 40, 160));
  p.fillRect(img.rect(), shade);
  p.setPen(QPen(Qt::black, 4));
  p.drawEllipse(img.rect().adjusted(10, 10, -10, -10));
  return img;
}

// A 100 × 60 mm label at 203 dpi: a Windows-font text, a Code 128 with its line and a picture.
std::unique_ptr<TLabelDocument> SampleLabel() {
  auto doc = bench::EmptyBenchLabel();

  auto text = std::make_unique<TOAText>(&doc->Objects());
  text->SetText(QStringLiteral("Batch 2026-12-15 Line A"));
  text->SetFontSizePt(14);
  text->SetAbsLeft(5);
  text->SetAbsTop(5);
  doc->AddObject(std::move(text));

  auto barcode = std::make_unique<TOABarCode>(&doc->Objects());
  barcode->SetBarCodeType(bcCode128);
  barcode->SetText(QStringLiteral("STK-2026-000123"));
  barcode->SetBarHeight(80);
  barcode->SetAbsLeft(5);
  barcode->SetAbsTop(20);
  doc->AddObject(std::move(barcode));

  auto image = std::make_unique<TOAImage>(&doc->Objects());
  image->SetOrgPicture(Picture(300, 200));
  image->SetAbsLeft(55);
  image->SetAbsTop(25);
  image->SetAbsWidth(40);
  image->SetAbsHeight(30);
  doc->AddObject(std::move(image));
  return doc;
}

// Graphics download, header, objects and form end of one label.
void BM_EncodeLabel(benchmark::State& state) {
  const std::unique_ptr<TLabelDocument> doc = SampleLabel();
  const TPrinterSetting current;
  qsizetype bytes = 0;
  for (auto _ : state) {
    const std::optional<QByteArray> form = LabelFormBytes(*doc, current);
    bytes = form ? form->size() : 0;
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["labels/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bytes/label"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeLabel)->Iterations(1000)->Unit(benchmark::kMillisecond);

// The PCX conversion alone, for a full-width 100 × 60 mm graphic.
void BM_PcxFile(benchmark::State& state) {
  QImage picture = Picture(800, 480).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
  for (auto _ : state) benchmark::DoNotOptimize(PcxFile(picture, false));
  state.SetBytesProcessed(state.iterations() * MonoRowBytes(800) * 480);
}
BENCHMARK(BM_PcxFile);

}  // namespace

int main(int argc, char** argv) {
  SetLegacyCodePage(QStringLiteral("CP1252"));
  return stikora::bench::RunWithGui(argc, argv);
}
