// Cost of rendering text objects: every property change and every zoom step re-renders the
// text glyph by glyph, and printing renders it again at printer resolution.
#include <benchmark/benchmark.h>

#include "support/GuiBenchMain.h"


#include "objects/OAText.h"
#include "objects/PrinterFont.h"
#include "objects/TextRender.h"

namespace {

using stikora::TTextRenderParams;

TTextRenderParams Params(int align, bool arc) {
  TTextRenderParams p;
  p.Text = QStringLiteral("Batch 2026-12-15 Line A\r\nNet weight 500 g 文本字符\r\nBest before 2027");
  p.FontSizePt = 12;
  p.TextFontSize = 32;
  p.Zoom = 2.0;
  p.TextWidthRate = 90;
  p.TextAlign = align;
  p.DragWidth = 300;
  p.RoundText = arc;
  return p;
}

void BM_RenderFreeText(benchmark::State& state) {
  const TTextRenderParams p = Params(0, false);
  for (auto _ : state) benchmark::DoNotOptimize(stikora::RenderOutlineText(p));
}
BENCHMARK(BM_RenderFreeText);

void BM_RenderParagraph(benchmark::State& state) {
  const TTextRenderParams p = Params(4, false);
  for (auto _ : state) benchmark::DoNotOptimize(stikora::RenderOutlineText(p));
}
BENCHMARK(BM_RenderParagraph);

void BM_RenderArc(benchmark::State& state) {
  const TTextRenderParams p = Params(0, true);
  for (auto _ : state) benchmark::DoNotOptimize(stikora::RenderOutlineText(p));
}
BENCHMARK(BM_RenderArc);

void BM_RenderForPrint300(benchmark::State& state) {
  TTextRenderParams p = Params(0, false);
  p.ForPrint = true;
  p.PrnDPI = 300;
  for (auto _ : state) benchmark::DoNotOptimize(stikora::RenderOutlineText(p));
}
BENCHMARK(BM_RenderForPrint300);

// A whole text object turned by 90 degrees: layout, drawing and rotation.
void BM_TextObjectTurn(benchmark::State& state) {
  stikora::TOAText text(nullptr);
  text.SetText(QStringLiteral("Turning text 0123456789"));
  text.SetFontSizePt(18);
  int angle = 0;
  for (auto _ : state) {
    angle = (angle + 90) % 360;
    text.SetAngle(angle);
  }
}
BENCHMARK(BM_TextObjectTurn);

void BM_PrinterFontPreview(benchmark::State& state) {
  const QByteArray file = stikora::PrinterFontFileData(300);
  const QByteArray bytes("PRINTER FONT 0123456789 abcdefghij");
  for (auto _ : state) benchmark::DoNotOptimize(stikora::PrinterFontPreview(bytes, 300, 5, file));
}
BENCHMARK(BM_PrinterFontPreview);

}  // namespace

int main(int argc, char** argv) {
  return stikora::bench::RunWithGui(argc, argv);
}
