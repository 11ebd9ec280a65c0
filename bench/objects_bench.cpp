// Rotation and blitting cost of label objects: every text, barcode and image turn goes through
// RotateBitmap, and every workspace paint through the object blit.
#include <benchmark/benchmark.h>

#include "support/GuiBenchMain.h"


#include "objects/RotateBitmap.h"
#include "objects/WorkspaceCanvas.h"

namespace {

QImage Picture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixelColor(x, y, ((x / 3 + y / 5) % 2) ? Qt::black : Qt::white);
  return img;
}

void BM_RotateBitmap(benchmark::State& state) {
  const QImage src = Picture(800, 400);
  const int angle = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(stikora::RotateBitmap(src, angle, Qt::white));
  state.SetItemsProcessed(state.iterations() * 800 * 400);
}
BENCHMARK(BM_RotateBitmap)->Arg(0)->Arg(90)->Arg(33);

void BM_XorBlit(benchmark::State& state) {
  const QImage src = Picture(400, 200);
  stikora::TWorkspaceCanvas canvas;
  canvas.Reset(QSize(1200, 900), Qt::white);
  for (auto _ : state) {
    QPainter& p = canvas.Painter();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.drawImage(QRect(100, 100, 800, 400), src);
    canvas.End();
  }
}
BENCHMARK(BM_XorBlit);

}  // namespace

int main(int argc, char** argv) {
  return stikora::bench::RunWithGui(argc, argv);
}
