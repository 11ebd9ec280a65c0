#pragma once

#include <QImage>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace stikora {

// How far down the raster a drawn element reaches.
enum class TBarKind : std::uint8_t {
  Space,     // advances the drawing position, draws nothing
  Bar,       // rows 0 .. h-1
  GuardBar,  // rows 0 .. h+e-1: EAN/UPC guard bars, e = guard extension
  ShortBar,  // rows floor(h*23/38) .. h-1: the short bars of POSTNET
};

struct TBarElement {
  int width;  // dots
  TBarKind kind;
};

// A symbol as the encoders produce it: elements in dots from left to right. Every family builds
// one of these, and both the symbol width and the drawing are taken from it, so the two always
// agree.
class TBarSequence {
 public:
  // Appends an element; one of the same kind as the last one is merged into it.
  void Add(TBarKind kind, int dots) {
    if (dots <= 0) return;
    width_ += dots;
    if (!elements_.empty() && elements_.back().kind == kind)
      elements_.back().width += dots;
    else
      elements_.push_back({dots, kind});
  }
  void AddBar(int dots) { Add(TBarKind::Bar, dots); }
  void AddSpace(int dots) { Add(TBarKind::Space, dots); }
  // Appends `count` modules of `moduleDots` dots taken from the low `count` bits of `modules`,
  // most significant first; a set bit is a module of kind `bar`, a clear bit a space.
  void AddModules(std::uint32_t modules, int count, int moduleDots, TBarKind bar = TBarKind::Bar) {
    // Whole runs of equal modules at a time: left-align the bits, count leading ones or zeros.
    std::uint32_t rest = count > 0 ? modules << (32 - count) : 0;
    while (count > 0) {
      const bool isBar = rest & 0x80000000U;
      const int run = std::min(isBar ? std::countl_one(rest) : std::countl_zero(rest), count);
      Add(isBar ? bar : TBarKind::Space, run * moduleDots);
      rest = run < 32 ? rest << run : 0;
      count -= run;
    }
  }
  // Appends `count` elements that alternate bar, space, bar, ..., runs[i] modules each.
  void AddRuns(const std::uint8_t* runs, int count, int moduleDots) {
    for (int i = 0; i < count; ++i) Add(i % 2 == 0 ? TBarKind::Bar : TBarKind::Space, runs[i] * moduleDots);
  }
  // Appends `count` elements that alternate bar, space, bar, ... (or space first when
  // `barFirst` is false). Bits of `wide`, most significant first over the low `count` bits,
  // make an element wide (w dots); the others are narrow (n dots).
  void AddElements(std::uint32_t wide, int count, int n, int w, bool barFirst = true);
  // Appends `count` elements that are all bars, separated by spaces of n dots (the bars of
  // Industrial 2 of 5), with the same wide bits as AddElements.
  void AddBarsOnly(std::uint32_t wide, int count, int n, int w);

  // Total width of the elements in dots.
  int Width() const { return width_; }
  const std::vector<TBarElement>& Elements() const { return elements_; }
  void Reserve(std::size_t count) { elements_.reserve(count); }
  // Back to an empty sequence starting at column 1 (keeps the memory).
  void Clear() {
    elements_.clear();
    width_ = 0;
    startColumn = 1;
    barTop = 0;
    frame = 0;
  }

  // First raster column of the first element (most symbols leave column 0 blank).
  int startColumn = 1;
  // Rows above the bars: the bars stand at rows barTop .. barTop+h-1 (the bearer frame's room).
  int barTop = 0;
  // Thickness of a rectangle outline drawn around the whole symbol: columns 0 to
  // startColumn + Width(), rows 0 to h + 2*frame - 1. Zero draws no frame.
  int frame = 0;

 private:
  std::vector<TBarElement> elements_;
  int width_ = 0;
};

// A new white one-bit raster whose pixel index 1 is the bar colour.
QImage NewBarRaster(int width, int height, QRgb barColour = qRgb(0, 0, 0));

// Draws the sequence into a one-bit raster (QImage::Format_Mono or Format_MonoLSB): bar pixels
// are set to index 1 (ORed with what the raster holds), everything outside the raster is
// clipped. `h` is the bar height and `guardExtension` the extra rows of guard bars, in dots.
// Returns false, drawing nothing, for a raster of another format.
bool PaintBarSequence(const TBarSequence& sequence, int h, int guardExtension, QImage& raster);

}  // namespace stikora
