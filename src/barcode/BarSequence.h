#pragma once

#include <QImage>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace stikora {

// How far down the raster a drawn element reaches.
enum class TBarKind : std::uint8_t {
  Space = 0,  // advances the drawing position, draws nothing
  Bar = 1,    // rows 0 .. h-1
  GuardBar,  // rows 0 .. h+e-1: EAN/UPC guard bars, e = guard extension
  ShortBar,  // rows floor(h*23/38) .. h-1: the short bars of POSTNET
};

// A symbol as the encoders produce it: elements in dots from left to right. Every family builds
// one of these, and both the symbol width and the drawing are taken from it, so the two always
// agree.
//
// The elements are kept as the row they draw: one bit per dot, set under every bar of any kind,
// most significant bit first, so that drawing is a copy of that row. Guard bars and short bars,
// which reach other rows than plain bars, are also noted as column spans. A symbol of up to
// kInlineDots dots (almost every label's) needs no heap memory.
class TBarSequence {
 public:
  static constexpr int kInlineDots = 4096;

  // Columns [from, to), counted from the first element, drawn as `kind`.
  struct TSpan {
    int from;
    int to;
    TBarKind kind;
  };

  TBarSequence() = default;
  TBarSequence(const TBarSequence&) = delete;
  TBarSequence& operator=(const TBarSequence&) = delete;

  // Appends an element of `dots` dots (nothing when dots is not positive).
  void Add(TBarKind kind, int dots) {
    if (dots <= 0) return;
    kinds_ |= 1U << unsigned(kind);
    if (kind > TBarKind::Bar) AddSpan(kind, dots);
    AddDots(kind != TBarKind::Space, dots);
  }
  void AddBar(int dots) { Add(TBarKind::Bar, dots); }
  void AddSpace(int dots) { Add(TBarKind::Space, dots); }
  // Appends `count` modules (at most 32) of `moduleDots` dots taken from the low `count` bits of
  // `modules`, most significant first; a set bit is a module of kind `bar`, a clear bit a space.
  void AddModules(std::uint32_t modules, int count, int moduleDots, TBarKind bar = TBarKind::Bar) {
    if (count <= 0 || moduleDots <= 0) return;
    const std::uint32_t bits = count < 32 ? modules & ((1U << count) - 1) : modules;
    if (moduleDots != 1) {
      AddModuleRuns(bits, count, moduleDots, bar);
      return;
    }
    // One dot per module: the modules are the dots.
    kinds_ |= (bits ? 1U << unsigned(bar) : 0) | (bits != (count < 32 ? (1U << count) - 1 : ~0U) ? 1U : 0);
    if (bar != TBarKind::Bar && bits) AddModuleSpans(bits, count, bar);
    width_ += count;
    Push(bits, count);
  }
  // Appends `count` elements that alternate bar, space, bar, ... (or space first when
  // `barFirst` is false). Bits of `wide`, most significant first over the low `count` bits,
  // make an element wide (w dots); the others are narrow (n dots).
  void AddElements(std::uint32_t wide, int count, int n, int w, bool barFirst = true) {
    if (count <= 0) return;
    if (n <= 0 || w <= 0 || n > 32 || w > 32) {  // empty or very wide elements: one at a time
      bool isBar = barFirst;
      for (int i = count - 1; i >= 0; --i, isBar = !isBar)
        Add(isBar ? TBarKind::Bar : TBarKind::Space, (wide >> i) & 1U ? w : n);
      return;
    }
    const std::uint64_t narrowBar = (std::uint64_t(1) << n) - 1, wideBar = (std::uint64_t(1) << w) - 1;
    std::uint64_t isBar = barFirst ? ~std::uint64_t(0) : 0;  // all ones while a bar is due
    // The state in locals: stores of row bytes could alias the members and force reloads.
    std::uint64_t pending = pending_;
    int pendingCount = pendingCount_, width = width_;
    for (int i = count - 1; i >= 0; --i, isBar = ~isBar) {
      const bool isWide = (wide >> i) & 1U;
      const int dots = isWide ? w : n;
      width += dots;
      pending = (pending << dots) | (isBar & (isWide ? wideBar : narrowBar));
      pendingCount += dots;
      if (pendingCount >= 32) {
        pendingCount -= 32;
        Store32(std::uint32_t(pending >> pendingCount));
      }
    }
    pending_ = pending;
    pendingCount_ = pendingCount;
    width_ = width;
    kinds_ |= (barFirst || count > 1 ? 1U << unsigned(TBarKind::Bar) : 0) |
              (!barFirst || count > 1 ? 1U << unsigned(TBarKind::Space) : 0);
  }
  // Appends `count` elements that are all bars, separated by spaces of n dots (the bars of
  // Industrial 2 of 5), with the same wide bits as AddElements.
  void AddBarsOnly(std::uint32_t wide, int count, int n, int w) {
    for (int i = count - 1; i >= 0; --i) {
      AddBar((wide >> i) & 1U ? w : n);
      if (i > 0) AddSpace(n);
    }
  }

  // Total width of the elements in dots.
  int Width() const { return width_; }
  // Whether an element of that kind was added.
  bool Has(TBarKind kind) const { return kinds_ & (1U << unsigned(kind)); }
  // The guard-bar and short-bar spans, in order.
  const TSpan* SpansBegin() const { return spans_; }
  const TSpan* SpansEnd() const { return spans_ + spanCount_; }
  // Writes the drawn row, blank start columns included, into a cleared `row` (most significant
  // bit first, `rowBytes` bytes); nothing at or past column `limit` is set.
  void CopyRowInto(std::uint8_t* row, int rowBytes, int limit) const;

  // Back to an empty sequence starting at column 1 (keeps the memory).
  void Clear() {
    bytes_ = 0;
    width_ = 0;
    kinds_ = 0;
    spanCount_ = 0;
    SetStartColumn(1);
    barTop = 0;
    frame = 0;
  }

  // First raster column of the first element (most symbols leave column 0 blank), 0 to 31.
  int StartColumn() const { return startColumn_; }
  // Only before the first element: the row begins with the blank columns.
  void SetStartColumn(int column) {
    startColumn_ = std::clamp(column, 0, 31);
    pending_ = 0;
    pendingCount_ = startColumn_;
  }

  // Rows above the bars: the bars stand at rows barTop .. barTop+h-1 (the bearer frame's room).
  int barTop = 0;
  // Thickness of a rectangle outline drawn around the whole symbol: columns 0 to
  // StartColumn() + Width(), rows 0 to h + 2*frame - 1. Zero draws no frame.
  int frame = 0;

 private:
  void AddDots(bool set, int dots) {
    width_ += dots;
    for (; dots > 32; dots -= 32) Push(set ? 0xFFFFFFFFU : 0, 32);
    Push(set ? (std::uint64_t(1) << dots) - 1 : 0, dots);
  }
  // Appends the low `count` (1 to 32) bits of `bits`; whole groups of 32 go out as 4 bytes.
  void Push(std::uint64_t bits, int count) {
    pending_ = (pending_ << count) | bits;
    pendingCount_ += count;
    if (pendingCount_ < 32) return;
    pendingCount_ -= 32;
    Store32(std::uint32_t(pending_ >> pendingCount_));
  }
  // Appends 32 dots, the first in the highest bit.
  void Store32(std::uint32_t word) {
    if (bytes_ + 4 > capacity_) Grow();
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap32(word);
    std::memcpy(data_ + bytes_, &word, 4);
    bytes_ += 4;
  }
  void AddSpan(TBarKind kind, int dots);
  // AddModules for modules of several dots: run by run.
  void AddModuleRuns(std::uint32_t bits, int count, int moduleDots, TBarKind bar);
  // The spans of the bars among `count` one-dot modules about to be added.
  void AddModuleSpans(std::uint32_t bits, int count, TBarKind bar);
  void Grow();
  void GrowSpans();

  std::uint8_t inline_[kInlineDots / 8];
  std::vector<std::uint8_t> heap_;
  std::uint8_t* data_ = inline_;
  int capacity_ = kInlineDots / 8;
  int startColumn_ = 1;
  int bytes_ = 0;               // whole bytes of the row in data_
  std::uint64_t pending_ = 0;   // its low pendingCount_ bits follow them
  int pendingCount_ = 1;        // the blank start column
  int width_ = 0;
  unsigned kinds_ = 0;  // bit k: an element of TBarKind k was added
  static constexpr int kInlineSpans = 64;
  TSpan inlineSpans_[kInlineSpans];
  std::vector<TSpan> heapSpans_;
  TSpan* spans_ = inlineSpans_;
  int spanCount_ = 0;
  int spanCapacity_ = kInlineSpans;
};

// A new white one-bit raster whose pixel index 1 is the bar colour.
QImage NewBarRaster(int width, int height, QRgb barColour = qRgb(0, 0, 0));

// Draws the sequence into a one-bit raster (QImage::Format_Mono or Format_MonoLSB): bar pixels
// are set to index 1 (ORed with what the raster holds), everything outside the raster is
// clipped. `h` is the bar height and `guardExtension` the extra rows of guard bars, in dots.
// Returns false, drawing nothing, for a raster of another format.
bool PaintBarSequence(const TBarSequence& sequence, int h, int guardExtension, QImage& raster);

// A new one-bit raster of width × height with the sequence drawn on it: the same raster as
// NewBarRaster followed by PaintBarSequence, built without clearing it first. Null when a raster
// of that size cannot be had.
QImage BarRaster(const TBarSequence& sequence, int h, int guardExtension, int width, int height,
                 QRgb barColour = qRgb(0, 0, 0));

}  // namespace stikora
