/*
 * Fills and copies the two fixed-size byte blocks a document carries, the printer setting and the
 * header. Values live in the raw bytes themselves, and setters write named fields in place, so a
 * change to one field leaves the bytes around it alone.
 */
#include "document/PrinterSettingRecord.h"

#include <algorithm>
#include <cstring>

namespace stikora {
namespace {

// Input of another length is accepted: 10 bytes for the 40-byte setting leave the last 30 at zero,
// and of 50 bytes the last 10 are dropped.
template <size_t N>
void CopyIn(std::array<std::uint8_t, N>& to, QByteArrayView from) {
  to.fill(0);
  // An empty view may carry no pointer at all, which memcpy must not be given.
  if (!from.isEmpty()) std::memcpy(to.data(), from.data(), std::min<size_t>(N, static_cast<size_t>(from.size())));
}

}  // namespace

const TRecordFields<TPrinterSetting>& TPrinterSetting::Fields() {
  static const TRecordFields<TPrinterSetting> fields = [] {
    TRecordFields<TPrinterSetting> rows;
    for (const TByteField& f : {kPortKind, kBaudRate, kDataBits, kStopBits, kParity, kFlowControl, kLptAddress,
                                kDpiIndex, kPrintType, kPrintDirection, kFeedMode, kPrintSpeed, kDensity, kPaperType,
                                kFeedAdjust, kLcdRefresh, kSaveToFlash, kClearFlash})
      rows.push_back(BytesField<TPrinterSetting>(f));
    return rows;
  }();
  return fields;
}

TPrinterSetting TPrinterSetting::FromBytes(QByteArrayView bytes) {
  TPrinterSetting s;
  CopyIn(s.Bytes, bytes);
  return s;
}

void TPrinterSetting::ApplyDefaults() {
  SetPortKind(5);
  SetBaudRate(38400);
  SetDataBits(8);
  SetStopBits(0);
  SetParity(0);
  SetFlowControl(1);
  SetLptAddress(0x378);
  SetDpiIndex(0);
  SetPrintType(1);
  SetPrintDirection(0);
  SetFeedMode(0);
  SetPrintSpeed(3);
  SetDensity(11);
  SetPaperType(2);
  SetFeedAdjust(-30);
  SetLcdRefresh(0);
}

THeaderBlock THeaderBlock::Initial() {
  THeaderBlock h;
  static constexpr char kSignature[] = "Label Document";
  // sizeof counts the closing zero, hence the 1 taken off: byte 1 holds the length 14 and the text
  // fills bytes 2 to 15, well before the next named field at 32.
  h.Bytes[1] = static_cast<std::uint8_t>(sizeof kSignature - 1);
  std::memcpy(&h.Bytes[2], kSignature, sizeof kSignature - 1);
  SetByteFieldValue(h.Bytes, kFormatVersion, kVersion);
  return h;
}

THeaderBlock THeaderBlock::FromBytes(QByteArrayView bytes) {
  THeaderBlock h;
  CopyIn(h.Bytes, bytes);
  return h;
}

}  // namespace stikora
