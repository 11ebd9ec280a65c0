#include "barcode/BarSequence.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace stikora {

void TBarSequence::Add(TBarKind kind, int dots) {
  if (dots <= 0) return;
  width_ += dots;
  if (!elements_.empty() && elements_.back().kind == kind) {
    elements_.back().width += dots;
    return;
  }
  elements_.push_back({dots, kind});
}

void TBarSequence::AddModules(std::uint32_t modules, int count, int moduleDots, TBarKind bar) {
  for (int i = count - 1; i >= 0; --i) Add((modules >> i) & 1U ? bar : TBarKind::Space, moduleDots);
}

void TBarSequence::AddElements(std::uint32_t wide, int count, int n, int w, bool barFirst) {
  bool isBar = barFirst;
  for (int i = count - 1; i >= 0; --i) {
    Add(isBar ? TBarKind::Bar : TBarKind::Space, (wide >> i) & 1U ? w : n);
    isBar = !isBar;
  }
}

void TBarSequence::AddBarsOnly(std::uint32_t wide, int count, int n, int w) {
  for (int i = count - 1; i >= 0; --i) {
    AddBar((wide >> i) & 1U ? w : n);
    if (i > 0) AddSpace(n);
  }
}

QImage NewBarRaster(int width, int height, QRgb barColour) {
  QImage raster(std::max(width, 1), std::max(height, 1), QImage::Format_Mono);
  raster.setColorTable({qRgb(255, 255, 255), barColour});
  raster.fill(0);
  return raster;
}

namespace {

// Sets columns [x0, x1) of a most-significant-bit-first row, clipped to [0, limit).
void SetColumns(uchar* row, int x0, int x1, int limit) {
  x0 = std::max(x0, 0);
  x1 = std::min(x1, limit);
  if (x0 >= x1) return;
  int first = x0 >> 3;
  const int last = (x1 - 1) >> 3;
  const uchar headMask = uchar(0xFFU >> (x0 & 7));
  const uchar tailMask = uchar(0xFFU << (7 - ((x1 - 1) & 7)));
  if (first == last) {
    row[first] |= headMask & tailMask;
    return;
  }
  row[first++] |= headMask;
  if (last > first) std::memset(row + first, 0xFF, size_t(last - first));
  row[last] |= tailMask;
}

uchar ReverseBits(uchar b) {
  b = uchar((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = uchar((b & 0xCC) >> 2 | (b & 0x33) << 2);
  return uchar((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

// One horizontal stripe of the drawing: a row pattern repeated over rows [top, bottom).
struct Layer {
  int top = 0;
  int bottom = 0;
  std::vector<uchar> row;
};

}  // namespace

bool PaintBarSequence(const TBarSequence& sequence, int h, int guardExtension, QImage& raster) {
  const bool lsb = raster.format() == QImage::Format_MonoLSB;
  if (raster.format() != QImage::Format_Mono && !lsb) return false;
  const int rasterWidth = raster.width();
  const int rasterHeight = raster.height();
  const size_t stride = size_t(raster.bytesPerLine());
  h = std::max(h, 0);
  guardExtension = std::max(guardExtension, 0);

  // One layer per bar kind; each element lands in the row pattern of its kind.
  const int top = sequence.barTop;
  std::array<Layer, 3> kinds;
  kinds[0].top = top;
  kinds[0].bottom = top + h;  // Bar
  kinds[1].top = top;
  kinds[1].bottom = top + h + guardExtension;  // GuardBar
  kinds[2].top = top + h * 23 / 38;
  kinds[2].bottom = top + h;  // ShortBar
  int x = sequence.startColumn;
  for (const TBarElement& e : sequence.Elements()) {
    if (e.kind != TBarKind::Space) {
      Layer& layer = kinds[size_t(e.kind) - 1];
      if (layer.row.empty()) layer.row.assign(stride, 0);
      SetColumns(layer.row.data(), x, x + e.width, rasterWidth);
    }
    x += e.width;
  }

  std::vector<Layer> layers;
  for (Layer& layer : kinds)
    if (!layer.row.empty()) layers.push_back(std::move(layer));
  if (const int t = sequence.frame; t > 0) {
    const int right = sequence.startColumn + sequence.Width();  // last column of the frame
    const int bottom = h + 2 * t;
    Layer sides{0, bottom, std::vector<uchar>(stride, 0)};
    SetColumns(sides.row.data(), 0, t, rasterWidth);
    SetColumns(sides.row.data(), right + 1 - t, right + 1, rasterWidth);
    Layer strip{0, t, std::vector<uchar>(stride, 0)};
    SetColumns(strip.row.data(), 0, right + 1, rasterWidth);
    layers.push_back(strip);
    strip.top = bottom - t;
    strip.bottom = bottom;
    layers.push_back(std::move(strip));
    layers.push_back(std::move(sides));
  }
  if (lsb)
    for (Layer& layer : layers)
      for (uchar& b : layer.row) b = ReverseBits(b);

  // Rows between two layer edges all look alike: build such a row once and OR it into each.
  std::vector<int> edges{0, rasterHeight};
  for (const Layer& layer : layers) {
    edges.push_back(std::clamp(layer.top, 0, rasterHeight));
    edges.push_back(std::clamp(layer.bottom, 0, rasterHeight));
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<uchar> band(stride);
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    const int y0 = edges[i];
    const int y1 = edges[i + 1];
    std::fill(band.begin(), band.end(), uchar(0));
    bool any = false;
    for (const Layer& layer : layers) {
      if (layer.top > y0 || layer.bottom < y1) continue;
      for (size_t b = 0; b < stride; ++b) band[b] |= layer.row[b];
      any = true;
    }
    if (!any) continue;
    for (int y = y0; y < y1; ++y) {
      uchar* line = raster.scanLine(y);
      for (size_t b = 0; b < stride; ++b) line[b] |= band[b];
    }
  }
  return true;
}

}  // namespace stikora
