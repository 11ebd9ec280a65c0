// Editing a full label of 200 objects (texts, barcodes, images, shapes): the hit test of a
// click, moving the whole selection by 1 mm with its undo records, undoing that move, and
// redrawing the label at 600 %. Each has one frame (16 ms) to do its work.
#include <benchmark/benchmark.h>

#include "barcode/OABarCode.h"
#include "document/EditCommands.h"
#include "document/UndoCommands.h"
#include "labelfile/LabelFile.h"
#include "objects/ImageLoad.h"
#include "objects/OAEllipse.h"
#include "objects/OAImage.h"
#include "objects/OARectangle.h"
#include "objects/OAText.h"
#include "objects/PictureFile.h"
#include "objects/WorkspaceCanvas.h"
#include "support/BenchLabel.h"
#include "support/GuiBenchMain.h"
#include "support/SampleLogo.h"

namespace {

using namespace stikora;

constexpr int kColumns = 20;
constexpr int kRows = 10;

// 200 objects on a 100 × 60 mm label, a kind per column in turn, overlapping their neighbours.
std::unique_ptr<TLabelDocument> FullLabel() {
  auto doc = bench::EmptyBenchLabel();
  TObjectList& list = doc->Objects();
  const TPicture logo = PictureFromImage(test::SampleLogo(), "bmp");
  for (int i = 0; i < kColumns * kRows; ++i) {
    const int col = i % kColumns, row = i / kColumns;
    const double left = 2.0 + col * 4.8, top = 2.0 + row * 5.6;
    std::unique_ptr<TOAControl> o;
    switch (col % 4) {
      case 0: {
        auto t = TOAText::NewInUpdate(&list);
        t->SetText(QStringLiteral("T%1").arg(i));
        t->SetFontSizePt(8);
        t->SetAbsLeft(left);
        t->SetAbsTop(top);
        t->EndUpdate();
        o = std::move(t);
        break;
      }
      case 1: {
        auto b = std::make_unique<TOABarCode>(&list);
        b->SetText(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
        b->SetBarNarrow(1);
        b->SetBarWide(2);
        b->SetBarHeight(20);
        b->SetAbsLeft(left);
        b->SetAbsTop(top);
        o = std::move(b);
        break;
      }
      case 2: {
        auto img = std::make_unique<TOAImage>(&list);
        img->LoadPicture(logo);
        KeepPictureBytes(*img);
        img->SetAbsLeft(left);
        img->SetAbsTop(top);
        img->SetAbsWidth(6.0);
        img->SetAbsHeight(3.0);
        o = std::move(img);
        break;
      }
      default: {
        std::unique_ptr<TOAFramedShape> s;
        if (row % 2) s = std::make_unique<TOAEllipse>(&list); else s = std::make_unique<TOARectangle>(&list);
        s->SetAbsLeft(left);
        s->SetAbsTop(top);
        s->SetAbsWidth(5.0);
        s->SetAbsHeight(4.0);
        o = std::move(s);
        break;
      }
    }
    doc->AddObject(std::move(o));
  }
  return doc;
}

struct TEditBench {
  std::unique_ptr<TLabelDocument> doc = FullLabel();
  TEditBench() {
    InstallObjectSnapshots();
    doc->SelectAll();
  }
};

void BM_HitTest(benchmark::State& state) {
  TEditBench b;
  const QPoint centre(b.doc->PagePixels().LabelWidthPx / 2, b.doc->PagePixels().LabelHeightPx / 2);
  for (auto _ : state) benchmark::DoNotOptimize(b.doc->Registry().HitTest(centre));
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

void BM_MoveSelectionWithUndoRecords(benchmark::State& state) {
  TEditBench b;
  int n = 0;
  for (auto _ : state) MoveSelection(*b.doc, (n++ % 2) ? mdUp : mdDown, false);
  state.counters["objects"] = static_cast<double>(b.doc->SelectionCount());
}
BENCHMARK(BM_MoveSelectionWithUndoRecords)->Unit(benchmark::kMillisecond);

void BM_UndoMoveOfAll(benchmark::State& state) {
  TEditBench b;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    MoveSelection(*b.doc, (n++ % 2) ? mdUp : mdDown, false);
    state.ResumeTiming();
    UndoLastAction(*b.doc);
  }
}
BENCHMARK(BM_UndoMoveOfAll)->Unit(benchmark::kMillisecond);

// What the workspace does for a full repaint at 600 %: the label area, then every object blitted
// in painting order (with the handles of the selection).
void BM_RedrawAt600(benchmark::State& state) {
  TEditBench b;
  b.doc->SetZoom(600);
  b.doc->ShowHandles();
  const QRect label(0, 0, b.doc->PagePixels().LabelWidthPx * 6 + 2, b.doc->PagePixels().LabelHeightPx * 6 + 2);
  TWorkspaceCanvas canvas;
  for (auto _ : state) {
    canvas.Reset(label, Qt::white);
    canvas.Painter().drawRect(label.adjusted(0, 0, -2, -2));
    for (const auto& o : b.doc->Objects().Objects()) o->Paint(canvas);
    canvas.End();
  }
  state.counters["pixels"] = label.width() * label.height();
}
BENCHMARK(BM_RedrawAt600)->Unit(benchmark::kMillisecond);

// Not a per-frame cost, for reference: every object rendered again for the new zoom.
void BM_ZoomTo600AndBack(benchmark::State& state) {
  TEditBench b;
  int n = 0;
  for (auto _ : state) b.doc->SetZoom((n++ % 2) ? 100 : 600);
}
BENCHMARK(BM_ZoomTo600AndBack)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return stikora::bench::RunWithGui(argc, argv); }
