// Cost of rebuilding an image's picture: every property change and every zoom step runs the
// whole pipeline (turn, stretch, contrast and brightness, colour offsets, black and white).
#include <benchmark/benchmark.h>

#include "objects/Dither.h"
#include "objects/ImagePipeline.h"

namespace {

QImage Photo(int w, int h) {
  QImage img(w, h, QImage::Format_RGB888);
  for (int y = 0; y < h; ++y) {
    uchar* line = img.scanLine(y);
    for (int x = 0; x < w; ++x) {
      line[x * 3 + 0] = static_cast<uchar>(x * 7 + y);
      line[x * 3 + 1] = static_cast<uchar>(y * 3);
      line[x * 3 + 2] = static_cast<uchar>((x ^ y) & 0xFF);
    }
  }
  return img;
}

// Stretch to a 600 × 400 box with contrast, brightness and colour offsets, then the chosen
// black-and-white method (0 = colour).
void BM_ProcessPicture(benchmark::State& state) {
  const QImage src = Photo(800, 600);
  stikora::TPictureAdjustments adjust;
  adjust.ctr = 40;
  adjust.brt = 10;
  adjust.red = 5;
  adjust.bw = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(stikora::ProcessPicture(src, QSize(600, 400), adjust));
  state.SetItemsProcessed(state.iterations() * 600 * 400);
}
BENCHMARK(BM_ProcessPicture)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// The 1-bit print rendering of a coloured shape.
void BM_ShapeForPrinting(benchmark::State& state) {
  QImage shape(800, 800, QImage::Format_RGB888);
  shape.fill(QColor(200, 30, 30));
  for (auto _ : state) benchmark::DoNotOptimize(stikora::dither::ShapeForPrinting(shape, QColor(200, 30, 30)));
  state.SetItemsProcessed(state.iterations() * 800 * 800);
}
BENCHMARK(BM_ShapeForPrinting);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
