#include "barcode/BarSequence.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace stikora {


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

// ORs `count` bytes of src into dst, eight at a time.
void OrBytes(uchar* dst, const uchar* src, size_t count) {
  size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t a, b;
    std::memcpy(&a, dst + i, 8);
    std::memcpy(&b, src + i, 8);
    a |= b;
    std::memcpy(dst + i, &a, 8);
  }
  for (; i < count; ++i) dst[i] |= src[i];
}

// One horizontal stripe of the drawing: a row pattern repeated over rows [top, bottom).
struct Layer {
  int top = 0;
  int bottom = 0;
  uchar* row = nullptr;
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

  // Row patterns: one per bar kind, three for the frame, and one to combine them in.
  constexpr int kKinds = 3, kMaxLayers = kKinds + 3;
  std::vector<uchar> rows(stride * (kMaxLayers + 1), 0);
  const int top = sequence.barTop;
  std::array<Layer, kMaxLayers> layers{{
      {top, top + h, nullptr},                    // Bar
      {top, top + h + guardExtension, nullptr},   // GuardBar
      {top + h * 23 / 38, top + h, nullptr},      // ShortBar
  }};
  int x = sequence.startColumn;
  for (const TBarElement& e : sequence.Elements()) {
    if (e.kind != TBarKind::Space) {
      Layer& layer = layers[size_t(e.kind) - 1];
      if (!layer.row) layer.row = rows.data() + stride * (size_t(e.kind) - 1);
      SetColumns(layer.row, x, x + e.width, rasterWidth);
    }
    x += e.width;
  }
  int layerCount = kKinds;
  if (const int t = sequence.frame; t > 0) {
    const int right = sequence.startColumn + sequence.Width();  // last column of the frame
    const int bottom = h + 2 * t;
    uchar* sides = rows.data() + stride * 3;
    uchar* strip = rows.data() + stride * 4;
    SetColumns(sides, 0, t, rasterWidth);
    SetColumns(sides, right + 1 - t, right + 1, rasterWidth);
    SetColumns(strip, 0, right + 1, rasterWidth);
    layers[3] = {0, bottom, sides};
    layers[4] = {0, t, strip};
    layers[5] = {bottom - t, bottom, strip};
    layerCount = kMaxLayers;
  }
  if (lsb)
    for (size_t b = 0; b < stride * kMaxLayers; ++b) rows[b] = ReverseBits(rows[b]);

  // Rows between two layer edges all look alike: build such a row once and OR it into each.
  std::array<int, 2 * kMaxLayers + 2> edges{};
  int edgeCount = 0;
  edges[size_t(edgeCount++)] = 0;
  edges[size_t(edgeCount++)] = rasterHeight;
  for (int i = 0; i < layerCount; ++i) {
    if (!layers[size_t(i)].row) continue;
    edges[size_t(edgeCount++)] = std::clamp(layers[size_t(i)].top, 0, rasterHeight);
    edges[size_t(edgeCount++)] = std::clamp(layers[size_t(i)].bottom, 0, rasterHeight);
  }
  std::sort(edges.begin(), edges.begin() + edgeCount);
  edgeCount = int(std::unique(edges.begin(), edges.begin() + edgeCount) - edges.begin());
  uchar* combined = rows.data() + stride * kMaxLayers;
  uchar* const bits = raster.bits();
  for (int i = 0; i + 1 < edgeCount; ++i) {
    const int y0 = edges[size_t(i)];
    const int y1 = edges[size_t(i) + 1];
    const uchar* band = nullptr;
    for (int l = 0; l < layerCount; ++l) {
      const Layer& layer = layers[size_t(l)];
      if (!layer.row || layer.top > y0 || layer.bottom < y1) continue;
      if (!band) {
        band = layer.row;
        continue;
      }
      if (band != combined) std::memcpy(combined, band, stride);
      OrBytes(combined, layer.row, stride);
      band = combined;
    }
    if (!band) continue;
    for (int y = y0; y < y1; ++y) OrBytes(bits + size_t(y) * stride, band, stride);
  }
  return true;
}

}  // namespace stikora
