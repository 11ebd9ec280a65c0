#pragma once

// Layout of the printer-resident font files "ASCIIPrnVOV2.fon" (203 dpi) and
// "ASCIIPrnVOV3.fon" (300 dpi): five bitmap fonts one after another, each a run of
// kGlyphsPerFont glyphs; a glyph is `height` rows of (width + 7) / 8 bytes, most significant
// bit leftmost, set bit = black. Shared by the preview and by the tool that generates the files.
// Plain C++ so that the generator needs nothing else from the program.

#include <array>
#include <cstdint>

namespace stikora::prnfont {

struct TGlyphCell {
  int width;
  int height;
  std::int64_t offset;  // byte offset of glyph 0 of this font in the file
};

inline constexpr int kFontCount = 5;
inline constexpr int kGlyphsPerFont = 3840;

inline constexpr std::array<TGlyphCell, kFontCount> kCells203 = {{
    {8, 12, 0},
    {10, 16, 46080},
    {12, 20, 168960},
    {14, 24, 322560},
    {32, 48, 506880},
}};

inline constexpr std::array<TGlyphCell, kFontCount> kCells300 = {{
    {12, 20, 0},
    {16, 28, 153600},
    {20, 36, 368640},
    {24, 44, 783360},
    {48, 80, 1290240},
}};

inline constexpr const char* kFile203 = "ASCIIPrnVOV2.fon";
inline constexpr const char* kFile300 = "ASCIIPrnVOV3.fon";

constexpr int RowBytes(const TGlyphCell& cell) { return (cell.width + 7) / 8; }
constexpr std::int64_t GlyphBytes(const TGlyphCell& cell) { return std::int64_t{RowBytes(cell)} * cell.height; }
constexpr std::int64_t GlyphOffset(const TGlyphCell& cell, int code) { return cell.offset + code * GlyphBytes(cell); }
// Bytes a complete file of this table holds.
constexpr std::int64_t FileSize(const std::array<TGlyphCell, kFontCount>& cells) {
  return cells[kFontCount - 1].offset + kGlyphsPerFont * GlyphBytes(cells[kFontCount - 1]);
}

// Each font starts right after the glyphs of the one before it.
constexpr bool Contiguous(const std::array<TGlyphCell, kFontCount>& cells) {
  for (int k = 1; k < kFontCount; ++k)
    if (cells[k].offset != cells[k - 1].offset + kGlyphsPerFont * GlyphBytes(cells[k - 1])) return false;
  return cells[0].offset == 0;
}
static_assert(Contiguous(kCells203), "203 dpi font offsets");
static_assert(Contiguous(kCells300), "300 dpi font offsets");

// 203 selects the 203 dpi file; any other resolution the 300 dpi one.
constexpr const std::array<TGlyphCell, kFontCount>& CellsForDpi(int dpi) { return dpi == 203 ? kCells203 : kCells300; }
constexpr const char* FileForDpi(int dpi) { return dpi == 203 ? kFile203 : kFile300; }

}  // namespace stikora::prnfont
