#include "barcode/BarSequence.h"

#include "barcode/RasterMemory.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace stikora {


void TBarSequence::AddSpan(TBarKind kind, int dots) {
  if (spanCount_ > 0 && spans_[spanCount_ - 1].kind == kind && spans_[spanCount_ - 1].to == width_) {
    spans_[spanCount_ - 1].to += dots;
    return;
  }
  if (spanCount_ == spanCapacity_) GrowSpans();
  spans_[spanCount_++] = {width_, width_ + dots, kind};
}

void TBarSequence::AddModuleRuns(std::uint32_t bits, int count, int moduleDots, TBarKind bar) {
  // Whole runs of equal modules at a time: left-align the bits, count leading ones or zeros.
  std::uint32_t rest = bits << (32 - count);
  while (count > 0) {
    const bool isBar = rest & 0x80000000U;
    const int run = std::min(isBar ? std::countl_one(rest) : std::countl_zero(rest), count);
    Add(isBar ? bar : TBarKind::Space, run * moduleDots);
    rest = run < 32 ? rest << run : 0;
    count -= run;
  }
}

void TBarSequence::AddModuleSpans(std::uint32_t bits, int count, TBarKind bar) {
  const int start = width_;
  std::uint32_t rest = bits << (32 - count);
  int at = 0;
  while (rest) {
    const int spaces = std::countl_zero(rest);
    rest <<= spaces;
    at += spaces;
    const int bars = std::countl_one(rest);
    width_ = start + at;  // AddSpan notes the span from the current width
    AddSpan(bar, bars);
    at += bars;
    rest = bars < 32 ? rest << bars : 0;
  }
  width_ = start;
}

void TBarSequence::Grow() {
  std::vector<std::uint8_t> bigger(size_t(capacity_) * 2);
  std::memcpy(bigger.data(), data_, size_t(bytes_));
  heap_ = std::move(bigger);
  data_ = heap_.data();
  capacity_ = int(heap_.size());
}

void TBarSequence::GrowSpans() {
  std::vector<TSpan> bigger(size_t(spanCapacity_) * 2);
  std::copy(spans_, spans_ + spanCount_, bigger.begin());
  heapSpans_ = std::move(bigger);
  spans_ = heapSpans_.data();
  spanCapacity_ = int(heapSpans_.size());
}

void TBarSequence::CopyRowInto(std::uint8_t* row, int rowBytes, int limit) const {
  limit = std::min(limit, rowBytes * 8);
  if (limit <= 0) return;
  const int used = (limit + 7) / 8;  // bytes that may hold a column below the limit
  const int whole = std::min(bytes_, used);
  std::memcpy(row, data_, size_t(whole));
  // The bits not yet gathered into bytes, left-aligned.
  int at = whole;
  for (int left = pendingCount_; left > 0 && at < used; left -= 8, ++at)
    row[at] = std::uint8_t(left >= 8 ? pending_ >> (left - 8) : pending_ << (8 - left));
  // Nothing at or past the limit.
  const int lastByte = used - 1;
  row[lastByte] &= std::uint8_t(0xFF00U >> (((limit - 1) % 8) + 1));
  std::memset(row + used, 0, size_t(rowBytes - used));
}

namespace {

// White and the bar colour. Black, nearly always the colour, is one shared table, so that a new
// raster costs no allocation for it.
QList<QRgb> ColourTable(QRgb barColour) {
  static const QList<QRgb> kBlack{qRgb(255, 255, 255), qRgb(0, 0, 0)};
  return barColour == kBlack[1] ? kBlack : QList<QRgb>{qRgb(255, 255, 255), barColour};
}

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

// Fills `count` bytes at dst with copies of its first `period` bytes, doubling the copied
// stretch each time: a band of equal rows takes a handful of copies, not one per row.
void RepeatBytes(uchar* dst, size_t period, size_t count) {
  size_t done = std::min(period, count);
  while (done < count) {
    const size_t step = std::min(done, count - done);
    std::memcpy(dst + done, dst, step);
    done += step;
  }
}

// One horizontal stripe of the drawing: a row pattern repeated over rows [top, bottom).
struct Layer {
  int top = 0;
  int bottom = 0;
  uchar* row = nullptr;
};

// The drawing of a sequence as bands of equal rows. Every row pattern (one per bar kind, three
// for the frame, one to combine them) is built once; most symbols have a single band of bars.
class BandPainter {
 public:
  BandPainter(const TBarSequence& sequence, int h, int guardExtension, int rasterWidth, int rasterHeight,
              size_t stride, bool lsb)
      : stride_(stride), rowWords_((stride + 7) / 8), rasterHeight_(rasterHeight) {
    const size_t words = rowWords_ * (kMaxLayers + 1);
    if (words > std::size(local_)) heap_.resize(words);
    words_ = heap_.empty() ? local_ : heap_.data();
    h = std::max(h, 0);
    guardExtension = std::max(guardExtension, 0);
    const int top = sequence.barTop;
    layers_[0] = {top, top + h, nullptr};                   // Bar
    layers_[1] = {top, top + h + guardExtension, nullptr};  // GuardBar
    layers_[2] = {top + h * 23 / 38, top + h, nullptr};     // ShortBar
    const int rowBytes = int(rowWords_ * 8);
    if (!sequence.Has(TBarKind::GuardBar) && !sequence.Has(TBarKind::ShortBar)) {
      if (sequence.Has(TBarKind::Bar)) sequence.CopyRowInto(Row(0), rowBytes, rasterWidth);
    } else {
      // The sequence's row holds every bar; guard and short bars come from their spans, and
      // the plain bars are the rest.
      uchar* all = Row(kInk);
      sequence.CopyRowInto(all, rowBytes, rasterWidth);
      for (const TBarSequence::TSpan* span = sequence.SpansBegin(); span != sequence.SpansEnd(); ++span)
        SetColumns(Row(size_t(span->kind) - 1), sequence.StartColumn() + span->from, sequence.StartColumn() + span->to,
                   rasterWidth);
      if (sequence.Has(TBarKind::Bar)) {
        auto* bars = reinterpret_cast<std::uint64_t*>(Row(0));
        const auto* ink = reinterpret_cast<const std::uint64_t*>(all);
        const std::uint64_t* guard = layers_[1].row ? reinterpret_cast<const std::uint64_t*>(layers_[1].row) : nullptr;
        const std::uint64_t* tall = layers_[2].row ? reinterpret_cast<const std::uint64_t*>(layers_[2].row) : nullptr;
        for (size_t i = 0; i < rowWords_; ++i) bars[i] = ink[i] & ~((guard ? guard[i] : 0) | (tall ? tall[i] : 0));
      }
    }
    if (const int t = sequence.frame; t > 0) {
      const int right = sequence.StartColumn() + sequence.Width();  // last column of the frame
      const int bottom = h + 2 * t;
      uchar* sides = Row(3);
      uchar* strip = Row(4);
      SetColumns(sides, 0, t, rasterWidth);
      SetColumns(sides, right + 1 - t, right + 1, rasterWidth);
      SetColumns(strip, 0, right + 1, rasterWidth);
      layers_[3] = {0, bottom, sides};
      layers_[4] = {0, t, strip};
      layers_[5] = {bottom - t, bottom, strip};
    }
    if (lsb)
      for (size_t i = 0; i < kMaxLayers; ++i)
        if (used_ & (1U << i))
          for (size_t b = 0; b < stride; ++b) Bytes(i)[b] = ReverseBits(Bytes(i)[b]);
  }

  // Calls band(y0, y1, row) for every band of rows from the top to the raster's bottom; row is
  // null where nothing is drawn.
  template <typename Band>
  void ForEachBand(Band band) {
    std::array<int, 2 * kMaxLayers + 2> edges{};
    int edgeCount = 0;
    edges[size_t(edgeCount++)] = 0;
    edges[size_t(edgeCount++)] = rasterHeight_;
    for (const Layer& layer : layers_) {
      if (!layer.row) continue;
      edges[size_t(edgeCount++)] = std::clamp(layer.top, 0, rasterHeight_);
      edges[size_t(edgeCount++)] = std::clamp(layer.bottom, 0, rasterHeight_);
    }
    for (int i = 1; i < edgeCount; ++i)  // a handful of edges: insertion sort
      for (int j = i; j > 0 && edges[size_t(j - 1)] > edges[size_t(j)]; --j) std::swap(edges[size_t(j - 1)], edges[size_t(j)]);
    edgeCount = int(std::unique(edges.begin(), edges.begin() + edgeCount) - edges.begin());
    uchar* combined = Bytes(kMaxLayers);
    for (int i = 0; i + 1 < edgeCount; ++i) {
      const int y0 = edges[size_t(i)];
      const int y1 = edges[size_t(i) + 1];
      const uchar* row = nullptr;
      for (const Layer& layer : layers_) {
        if (!layer.row || layer.top > y0 || layer.bottom < y1) continue;
        if (!row) {
          row = layer.row;
          continue;
        }
        if (row != combined) std::memcpy(combined, row, stride_);
        OrBytes(combined, layer.row, stride_);
        row = combined;
      }
      band(y0, y1, row);
    }
  }

 private:
  static constexpr int kKinds = 3, kMaxLayers = kKinds + 3;
  static constexpr size_t kInk = 5;  // a spare pattern row: every bar of the sequence
  static constexpr size_t kLocalStride = 512;  // rows up to 4096 dots need no heap

  // Pattern row i: bar kinds 0-2, frame parts 3-4, the combination 6. Each row is a whole
  // number of 64-bit words, so that rows can be built a word at a time.
  uchar* Bytes(size_t i) { return reinterpret_cast<uchar*>(words_ + rowWords_ * i); }
  // The pattern of bar kind i or frame part i, cleared when first asked for.
  uchar* Row(size_t i) {
    uchar* row = Bytes(i);
    if (!(used_ & (1U << i))) {
      used_ |= 1U << i;
      std::memset(row, 0, rowWords_ * 8);
      if (i < kKinds) layers_[i].row = row;
    }
    return row;
  }

  size_t stride_;
  size_t rowWords_;
  int rasterHeight_;
  std::array<Layer, kMaxLayers> layers_{};
  unsigned used_ = 0;  // bit i: pattern row i is in use
  std::uint64_t local_[kLocalStride / 8 * (kMaxLayers + 1)];
  std::vector<std::uint64_t> heap_;
  std::uint64_t* words_ = nullptr;
};

}  // namespace

QImage NewBarRaster(int width, int height, QRgb barColour) {
  QImage raster(std::max(width, 1), std::max(height, 1), QImage::Format_Mono);
  raster.setColorTable(ColourTable(barColour));
  raster.fill(0);
  return raster;
}

bool PaintBarSequence(const TBarSequence& sequence, int h, int guardExtension, QImage& raster) {
  const bool lsb = raster.format() == QImage::Format_MonoLSB;
  if (raster.format() != QImage::Format_Mono && !lsb) return false;
  const size_t stride = size_t(raster.bytesPerLine());
  BandPainter painter(sequence, h, guardExtension, raster.width(), raster.height(), stride, lsb);
  uchar* const bits = raster.bits();
  painter.ForEachBand([&](int y0, int y1, const uchar* row) {
    if (!row) return;
    for (int y = y0; y < y1; ++y) OrBytes(bits + size_t(y) * stride, row, stride);
  });
  return true;
}

QImage BarRaster(const TBarSequence& sequence, int h, int guardExtension, int width, int height,
                 QRgb barColour) {
  QImage raster = UnclearedMonoImage(std::max(width, 1), std::max(height, 1));
  if (raster.isNull()) return raster;
  raster.setColorTable(ColourTable(barColour));
  const size_t stride = size_t(raster.bytesPerLine());
  BandPainter painter(sequence, h, guardExtension, raster.width(), raster.height(), stride, false);
  uchar* const bits = raster.bits();
  // Every byte is written, so the raster needs no clearing first.
  painter.ForEachBand([&](int y0, int y1, const uchar* row) {
    uchar* band = bits + size_t(y0) * stride;
    const size_t bytes = size_t(y1 - y0) * stride;
    if (!row) {
      std::memset(band, 0, bytes);
      return;
    }
    std::memcpy(band, row, stride);
    RepeatBytes(band, stride, bytes);
  });
  return raster;
}

}  // namespace stikora
