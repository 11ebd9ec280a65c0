/*
 * Maps the page record to and from its 60 bytes through one field table, works out a paper size
 * from the label grid, and converts the lengths to screen pixels. Reading and writing share the
 * table, so a changed offset moves a field in both directions at once and existing bytes would be
 * misread. Pixel lengths are a separate copy, so they have to be taken after the paper size is
 * worked out.
 */
#include "document/PageSetup.h"

#include <algorithm>
#include <cstring>

#include "objects/Units.h"

namespace stikora {
const TRecordFields<TPageSetup>& TPageSetup::Fields() {
  using P = TPageSetup;
  using F = TFieldType;
  // The 34 reserved bytes and thirteen two-byte fields fill the record exactly: 34 + 13 * 2 = 60.
  static const TRecordFields<P> fields{
      {"reserved", F::Raw, 0, kReservedSize,
       [](const P& p) {
         return QVariant(QByteArray(reinterpret_cast<const char*>(p.PageReserved.data()), kReservedSize));
       },
       [](P& p, const QVariant& v, const TNoContext&) {
         const QByteArray bytes = v.toByteArray();
         // Cleared first, because a value shorter than 34 bytes overwrites only its own length and
         // old bytes would remain behind it.
         p.PageReserved.fill(0);
         std::memcpy(p.PageReserved.data(), bytes.constData(), std::min<size_t>(bytes.size(), kReservedSize));
       }},
      Member("paperWidth", F::U16, 34, &P::PaperWidth),
      Member("paperHeight", F::U16, 36, &P::PaperHeight),
      Member("topMargin", F::U16, 38, &P::TopMargin),
      Member("bottomMargin", F::U16, 40, &P::BottomMargin),
      Member("leftMargin", F::U16, 42, &P::LeftMargin),
      Member("rightMargin", F::U16, 44, &P::RightMargin),
      Member("autoPaperSize", F::U16, 46, &P::AutoPaperSize),
      Member("labelWidth", F::U16, 48, &P::LabelWidth),
      Member("labelHeight", F::U16, 50, &P::LabelHeight),
      Member("columns", F::U16, 52, &P::Columns),
      Member("rows", F::U16, 54, &P::Rows),
      Member("columnGap", F::U16, 56, &P::ColumnGap),
      Member("rowGap", F::U16, 58, &P::RowGap),
  };
  return fields;
}

QByteArray TPageSetup::ToBytes() const { return RecordToBytes(*this, Fields(), kSize); }

std::optional<TPageSetup> TPageSetup::FromBytes(QByteArrayView bytes) {
  // Checked before the cut below, since first() requires at least that many bytes in the view.
  if (bytes.size() < kSize) return std::nullopt;
  return RecordFromBytes<TPageSetup>(bytes.first(kSize).toByteArray(), Fields(), kSize);
}

void TPageSetup::ApplyAutoPaperSize() {
  // Gaps lie only between columns: 3 columns of 300 with a gap of 20 give 900 + 40 = 940. With 0
  // columns the max keeps the gap count from becoming -1.
  const int across = Columns * LabelWidth + std::max(Columns - 1, 0) * ColumnGap;
  PaperWidth = static_cast<std::uint16_t>(std::min<int>(across, kMaxPaperWidth));
  // 2 rows of 500 with a gap of 30 give 2 * 530 = 1060. The cap keeps a larger total from wrapping
  // in the 16-bit field.
  PaperHeight = static_cast<std::uint16_t>(std::min<int>(Rows * (LabelHeight + RowGap), 0xFFFF));
  TopMargin = BottomMargin = LeftMargin = RightMargin = 0;
}

TPagePixels TPagePixels::From(const TPageSetup& page) {
  TPagePixels px;
  px.PaperWidthPx = MmTenthsToPixels(page.PaperWidth);
  px.PaperHeightPx = MmTenthsToPixels(page.PaperHeight);
  px.LeftMarginPx = MmTenthsToPixels(page.LeftMargin);
  px.RightMarginPx = MmTenthsToPixels(page.RightMargin);
  px.TopMarginPx = MmTenthsToPixels(page.TopMargin);
  px.BottomMarginPx = MmTenthsToPixels(page.BottomMargin);
  px.LabelWidthPx = MmTenthsToPixels(page.LabelWidth);
  px.LabelHeightPx = MmTenthsToPixels(page.LabelHeight);
  px.ColumnGapPx = MmTenthsToPixels(page.ColumnGap);
  px.RowGapPx = MmTenthsToPixels(page.RowGap);
  return px;
}

}  // namespace stikora
