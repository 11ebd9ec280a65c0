#include "document/PageSetup.h"

#include <algorithm>
#include <cstring>

#include "objects/Units.h"

namespace stikora {
namespace {

// Field order after the reserved text area; each is a little-endian u16.
constexpr std::uint16_t TPageSetup::*kWords[] = {
    &TPageSetup::PaperWidth,  &TPageSetup::PaperHeight, &TPageSetup::TopMargin,     &TPageSetup::BottomMargin,
    &TPageSetup::LeftMargin,  &TPageSetup::RightMargin, &TPageSetup::AutoPaperSize, &TPageSetup::LabelWidth,
    &TPageSetup::LabelHeight, &TPageSetup::Columns,     &TPageSetup::Rows,          &TPageSetup::ColumnGap,
    &TPageSetup::RowGap,
};
static_assert(TPageSetup::kReservedSize + 2 * std::size(kWords) == TPageSetup::kSize);

}  // namespace

QByteArray TPageSetup::ToBytes() const {
  QByteArray out(kSize, '\0');
  std::memcpy(out.data(), PageReserved.data(), kReservedSize);
  int at = kReservedSize;
  for (auto field : kWords) {
    const std::uint16_t v = this->*field;
    out[at++] = static_cast<char>(v & 0xFF);
    out[at++] = static_cast<char>(v >> 8);
  }
  return out;
}

std::optional<TPageSetup> TPageSetup::FromBytes(QByteArrayView bytes) {
  if (bytes.size() < kSize) return std::nullopt;
  TPageSetup page;
  const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::memcpy(page.PageReserved.data(), b, kReservedSize);
  int at = kReservedSize;
  for (auto field : kWords) {
    page.*field = static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
    at += 2;
  }
  return page;
}

void TPageSetup::ApplyAutoPaperSize() {
  const int across = Columns * LabelWidth + std::max(Columns - 1, 0) * ColumnGap;
  PaperWidth = static_cast<std::uint16_t>(std::min<int>(across, kMaxPaperWidth));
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
