#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <optional>

#include "data/RecordFields.h"

namespace stikora {

// The 60-byte page record: paper, margins, label size and the grid of labels on the paper.
// Lengths are tenths of a millimetre. The same bytes go to the label file, the settings file
// and the page dialogs, so the layout is fixed (little-endian, no padding).
struct TPageSetup {
  static constexpr int kSize = 60;
  static constexpr int kReservedSize = 34;
  // Widest paper the printers take, in tenths of a millimetre.
  static constexpr std::uint16_t kMaxPaperWidth = 1080;

  std::array<std::uint8_t, kReservedSize> PageReserved{};  // length-prefixed text, copied unchanged
  std::uint16_t PaperWidth = 0;
  std::uint16_t PaperHeight = 0;
  std::uint16_t TopMargin = 0;
  std::uint16_t BottomMargin = 0;
  std::uint16_t LeftMargin = 0;
  std::uint16_t RightMargin = 0;
  std::uint16_t AutoPaperSize = 0;  // 1 = paper size follows the labels
  std::uint16_t LabelWidth = 0;
  std::uint16_t LabelHeight = 0;  // in the feed direction
  std::uint16_t Columns = 1;
  std::uint16_t Rows = 1;
  std::uint16_t ColumnGap = 0;
  std::uint16_t RowGap = 0;  // follows every row, the last included

  // Every stored field: its key in the label's JSON description and its place in the bytes.
  static const TRecordFields<TPageSetup>& Fields();
  QByteArray ToBytes() const;
  // nullopt when fewer than 60 bytes are given; extra bytes are ignored.
  static std::optional<TPageSetup> FromBytes(QByteArrayView bytes);

  // Paper size computed from the labels (as the dialogs do when AutoPaperSize is 1): the
  // columns with their gaps, at most kMaxPaperWidth wide; one gap after every row; no margins.
  void ApplyAutoPaperSize();

  bool operator==(const TPageSetup&) const = default;
};

// The page lengths in screen pixels at 100 %, refreshed whenever the page record changes.
struct TPagePixels {
  int PaperWidthPx = 0;
  int PaperHeightPx = 0;
  int LeftMarginPx = 0;
  int RightMarginPx = 0;
  int TopMarginPx = 0;
  int BottomMarginPx = 0;
  int LabelWidthPx = 0;
  int LabelHeightPx = 0;
  int ColumnGapPx = 0;
  int RowGapPx = 0;

  static TPagePixels From(const TPageSetup& page);
};

}  // namespace stikora
