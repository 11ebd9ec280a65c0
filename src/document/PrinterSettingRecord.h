#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>

#include "data/RecordFields.h"

namespace stikora {

// The 40-byte printer settings record a document carries. The document only stores and copies
// it and reads the two bytes it shows or needs; printing owns the meaning of the other fields.
// Bytes no field names (reserved, padding) are carried over unchanged.
struct TPrinterSetting {
  static constexpr int kSize = 40;
  std::array<std::uint8_t, kSize> Bytes{};

  // The named fields: their keys in the label's JSON description and their places.
  static constexpr TByteField kPortKind{"portKind", TFieldType::U8, 1};
  static constexpr TByteField kBaudRate{"baudRate", TFieldType::I32, 4};
  static constexpr TByteField kDataBits{"dataBits", TFieldType::U8, 8};
  static constexpr TByteField kStopBits{"stopBits", TFieldType::U8, 9};
  static constexpr TByteField kParity{"parity", TFieldType::I32, 12};
  static constexpr TByteField kFlowControl{"flowControl", TFieldType::U8, 16};
  static constexpr TByteField kLptAddress{"lptAddress", TFieldType::I32, 20};
  static constexpr TByteField kDpiIndex{"dpiIndex", TFieldType::U8, 24};
  static constexpr TByteField kPrintType{"printType", TFieldType::U8, 25};
  static constexpr TByteField kPrintDirection{"printDirection", TFieldType::U8, 26};
  static constexpr TByteField kFeedMode{"feedMode", TFieldType::U8, 27};
  static constexpr TByteField kPrintSpeed{"printSpeed", TFieldType::U8, 28};
  static constexpr TByteField kDensity{"density", TFieldType::U8, 29};
  static constexpr TByteField kPaperType{"paperType", TFieldType::U8, 30};
  static constexpr TByteField kFeedAdjust{"feedAdjust", TFieldType::I32, 32};
  static constexpr TByteField kLcdRefresh{"lcdRefresh", TFieldType::U8, 36};
  static constexpr TByteField kSaveToFlash{"saveToFlash", TFieldType::U8, 37};
  static constexpr TByteField kClearFlash{"clearFlash", TFieldType::U8, 38};
  // Every named field as a field table, in the order above.
  static const TRecordFields<TPrinterSetting>& Fields();

  std::int32_t Value(const TByteField& f) const { return ByteFieldValue(Bytes, f); }
  void SetValue(const TByteField& f, std::int32_t v) { SetByteFieldValue(Bytes, f, v); }

  // Port kind: 0..4 parallel, 5..12 COM1..COM8, 13..28 USB, 98 network, 99 driver port.
  int PortKind() const { return Value(kPortKind); }
  void SetPortKind(int kind) { SetValue(kPortKind, kind); }
  // 0 = 203 dots per inch, 1 = 300.
  int DpiIndex() const { return Value(kDpiIndex); }
  void SetDpiIndex(int index) { SetValue(kDpiIndex, index); }
  // The printer's resolution in dots per inch (unknown indexes count as 203).
  int Dpi() const { return DpiIndex() == 1 ? 300 : 203; }

  // Line settings of the serial and parallel ports.
  std::int32_t BaudRate() const { return Value(kBaudRate); }
  void SetBaudRate(std::int32_t v) { SetValue(kBaudRate, v); }
  int DataBits() const { return Value(kDataBits); }
  void SetDataBits(int v) { SetValue(kDataBits, v); }
  // 0 = one stop bit.
  int StopBits() const { return Value(kStopBits); }
  void SetStopBits(int v) { SetValue(kStopBits, v); }
  // 0 none, 1 odd, 2 even.
  std::int32_t Parity() const { return Value(kParity); }
  void SetParity(std::int32_t v) { SetValue(kParity, v); }
  // 0 XON/XOFF, 1 RTS/CTS.
  int FlowControl() const { return Value(kFlowControl); }
  void SetFlowControl(int v) { SetValue(kFlowControl, v); }
  // I/O base address of the parallel port (0x378 or 0x278).
  std::int32_t LptAddress() const { return Value(kLptAddress); }
  void SetLptAddress(std::int32_t v) { SetValue(kLptAddress, v); }

  // Media and print options the command generator reads.
  int Reserved0() const { return Bytes[0]; }
  void SetReserved0(int v) { Bytes[0] = static_cast<std::uint8_t>(v); }
  // 0 direct thermal, 1 thermal transfer.
  int PrintType() const { return Value(kPrintType); }
  void SetPrintType(int v) { SetValue(kPrintType, v); }
  // 0 not rotated, 1 rotated 180 degrees.
  int PrintDirection() const { return Value(kPrintDirection); }
  void SetPrintDirection(int v) { SetValue(kPrintDirection, v); }
  // 0 tear off, 1 rewind, 2 peel off without confirmation, 3 peel mode.
  int FeedMode() const { return Value(kFeedMode); }
  void SetFeedMode(int v) { SetValue(kFeedMode, v); }
  // Speed code 1..6.
  int PrintSpeed() const { return Value(kPrintSpeed); }
  void SetPrintSpeed(int v) { SetValue(kPrintSpeed, v); }
  // Density code 0..15.
  int Density() const { return Value(kDensity); }
  void SetDensity(int v) { SetValue(kDensity, v); }
  // 0 continuous, 1 black mark, 2 labels with gaps.
  int PaperType() const { return Value(kPaperType); }
  void SetPaperType(int v) { SetValue(kPaperType, v); }
  // Paper-feed adjustment in tenths of a millimetre, -99..99.
  std::int32_t FeedAdjust() const { return Value(kFeedAdjust); }
  void SetFeedAdjust(std::int32_t v) { SetValue(kFeedAdjust, v); }
  int LcdRefresh() const { return Value(kLcdRefresh); }
  void SetLcdRefresh(int v) { SetValue(kLcdRefresh, v); }
  // 99 on, 0 off.
  int SaveToFlash() const { return Value(kSaveToFlash); }
  void SetSaveToFlash(int v) { SetValue(kSaveToFlash, v); }
  int ClearFlash() const { return Value(kClearFlash); }
  void SetClearFlash(int v) { SetValue(kClearFlash, v); }
  static constexpr int kFlashOn = 99;

  // The values the settings dialog starts a record from: COM1 at 38400 with hardware
  // handshake, 203 dpi thermal transfer, speed 3, density 11, gap labels, feed -3.0 mm.
  // The bytes it does not name (reserved, padding, the flash switches) keep their values.
  void ApplyDefaults();

  QByteArray ToBytes() const { return QByteArray(reinterpret_cast<const char*>(Bytes.data()), kSize); }
  // Copies up to 40 bytes; missing bytes stay 0.
  static TPrinterSetting FromBytes(QByteArrayView bytes);

  bool operator==(const TPrinterSetting&) const = default;
};

// The 48-byte block at the start of a label file that the document keeps a copy of: the
// offline-print flag, the signature, the print position adjustment, the format version and
// the fit state. Bytes the document does not interpret are carried over unchanged.
struct THeaderBlock {
  static constexpr int kSize = 48;
  static constexpr int kVersion = 3400;
  std::array<std::uint8_t, kSize> Bytes{};

  // A block with the signature "Label Document" and the current format version.
  static THeaderBlock Initial();

  // The named fields, under their keys in the header's JSON description. The print position
  // adjustment is in tenths of a millimetre.
  static constexpr TByteField kOfflinePrint{"offlinePrint", TFieldType::U8, 0};
  static constexpr TByteField kPrintPositionAdjust{"printPositionAdjust", TFieldType::I32, 32};
  static constexpr TByteField kFormatVersion{"formatVersion", TFieldType::I32, 36};
  static constexpr TByteField kFitMode{"fitMode", TFieldType::I32, 40};
  static constexpr TByteField kFitZoom{"fitZoom", TFieldType::I32, 44};

  int OfflinePrint() const { return ByteFieldValue(Bytes, kOfflinePrint); }
  void SetOfflinePrint(int v) { SetByteFieldValue(Bytes, kOfflinePrint, v); }
  std::int32_t PrintPositionAdjust() const { return ByteFieldValue(Bytes, kPrintPositionAdjust); }
  void SetPrintPositionAdjust(std::int32_t v) { SetByteFieldValue(Bytes, kPrintPositionAdjust, v); }
  std::int32_t Version() const { return ByteFieldValue(Bytes, kFormatVersion); }
  std::int32_t FitMode() const { return ByteFieldValue(Bytes, kFitMode); }
  void SetFitMode(std::int32_t v) { SetByteFieldValue(Bytes, kFitMode, v); }
  std::int32_t FitZoom() const { return ByteFieldValue(Bytes, kFitZoom); }
  void SetFitZoom(std::int32_t v) { SetByteFieldValue(Bytes, kFitZoom, v); }

  QByteArray ToBytes() const { return QByteArray(reinterpret_cast<const char*>(Bytes.data()), kSize); }
  static THeaderBlock FromBytes(QByteArrayView bytes);

  bool operator==(const THeaderBlock&) const = default;
};

}  // namespace stikora
