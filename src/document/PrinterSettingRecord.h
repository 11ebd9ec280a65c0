#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>

namespace stikora {

// The 40-byte printer settings record a document carries. The document only stores and copies
// it and reads the two bytes it shows or needs; printing owns the meaning of the other fields.
struct TPrinterSetting {
  static constexpr int kSize = 40;
  std::array<std::uint8_t, kSize> Bytes{};

  // Port kind: 0..4 parallel, 5..12 COM1..COM8, 13..28 USB, 98 network, 99 driver port.
  int PortKind() const { return Bytes[1]; }
  void SetPortKind(int kind) { Bytes[1] = static_cast<std::uint8_t>(kind); }
  // 0 = 203 dots per inch, 1 = 300.
  int DpiIndex() const { return Bytes[24]; }
  void SetDpiIndex(int index) { Bytes[24] = static_cast<std::uint8_t>(index); }
  // The printer's resolution in dots per inch (unknown indexes count as 203).
  int Dpi() const { return DpiIndex() == 1 ? 300 : 203; }

  // Line settings of the serial and parallel ports.
  std::int32_t BaudRate() const { return ReadInt(4); }
  void SetBaudRate(std::int32_t v) { WriteInt(4, v); }
  int DataBits() const { return Bytes[8]; }
  void SetDataBits(int v) { Bytes[8] = static_cast<std::uint8_t>(v); }
  // 0 = one stop bit.
  int StopBits() const { return Bytes[9]; }
  void SetStopBits(int v) { Bytes[9] = static_cast<std::uint8_t>(v); }
  // 0 none, 1 odd, 2 even.
  std::int32_t Parity() const { return ReadInt(12); }
  void SetParity(std::int32_t v) { WriteInt(12, v); }
  // 0 XON/XOFF, 1 RTS/CTS.
  int FlowControl() const { return Bytes[16]; }
  void SetFlowControl(int v) { Bytes[16] = static_cast<std::uint8_t>(v); }
  // I/O base address of the parallel port (0x378 or 0x278).
  std::int32_t LptAddress() const { return ReadInt(20); }
  void SetLptAddress(std::int32_t v) { WriteInt(20, v); }

  // Media and print options the command generator reads.
  int Reserved0() const { return Bytes[0]; }
  void SetReserved0(int v) { Bytes[0] = static_cast<std::uint8_t>(v); }
  // 0 direct thermal, 1 thermal transfer.
  int PrintType() const { return Bytes[25]; }
  void SetPrintType(int v) { Bytes[25] = static_cast<std::uint8_t>(v); }
  // 0 not rotated, 1 rotated 180 degrees.
  int PrintDirection() const { return Bytes[26]; }
  void SetPrintDirection(int v) { Bytes[26] = static_cast<std::uint8_t>(v); }
  // 0 tear off, 1 rewind, 2 peel off without confirmation, 3 peel mode.
  int FeedMode() const { return Bytes[27]; }
  void SetFeedMode(int v) { Bytes[27] = static_cast<std::uint8_t>(v); }
  // Speed code 1..6.
  int PrintSpeed() const { return Bytes[28]; }
  void SetPrintSpeed(int v) { Bytes[28] = static_cast<std::uint8_t>(v); }
  // Density code 0..15.
  int Density() const { return Bytes[29]; }
  void SetDensity(int v) { Bytes[29] = static_cast<std::uint8_t>(v); }
  // 0 continuous, 1 black mark, 2 labels with gaps.
  int PaperType() const { return Bytes[30]; }
  void SetPaperType(int v) { Bytes[30] = static_cast<std::uint8_t>(v); }
  // Paper-feed adjustment in tenths of a millimetre, -99..99.
  std::int32_t FeedAdjust() const { return ReadInt(32); }
  void SetFeedAdjust(std::int32_t v) { WriteInt(32, v); }
  int LcdRefresh() const { return Bytes[36]; }
  void SetLcdRefresh(int v) { Bytes[36] = static_cast<std::uint8_t>(v); }
  // 99 on, 0 off.
  int SaveToFlash() const { return Bytes[37]; }
  void SetSaveToFlash(int v) { Bytes[37] = static_cast<std::uint8_t>(v); }
  int ClearFlash() const { return Bytes[38]; }
  void SetClearFlash(int v) { Bytes[38] = static_cast<std::uint8_t>(v); }
  static constexpr int kFlashOn = 99;

  // The values the settings dialog starts a record from: COM1 at 38400 with hardware
  // handshake, 203 dpi thermal transfer, speed 3, density 11, gap labels, feed -3.0 mm.
  // The bytes it does not name (reserved, padding, the flash switches) keep their values.
  void ApplyDefaults();

  QByteArray ToBytes() const { return QByteArray(reinterpret_cast<const char*>(Bytes.data()), kSize); }
  // Copies up to 40 bytes; missing bytes stay 0.
  static TPrinterSetting FromBytes(QByteArrayView bytes);

  bool operator==(const TPrinterSetting&) const = default;

 private:
  std::int32_t ReadInt(int at) const {
    return static_cast<std::int32_t>(std::uint32_t(Bytes[at]) | std::uint32_t(Bytes[at + 1]) << 8 |
                                     std::uint32_t(Bytes[at + 2]) << 16 | std::uint32_t(Bytes[at + 3]) << 24);
  }
  void WriteInt(int at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) Bytes[at + i] = static_cast<std::uint8_t>(std::uint32_t(v) >> (8 * i));
  }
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

  int OfflinePrint() const { return Bytes[0]; }
  void SetOfflinePrint(int v) { Bytes[0] = static_cast<std::uint8_t>(v); }
  // Tenths of a millimetre, kept at offset 32.
  std::int32_t PrintPositionAdjust() const { return ReadInt(32); }
  void SetPrintPositionAdjust(std::int32_t v) { WriteInt(32, v); }
  std::int32_t Version() const { return ReadInt(36); }
  std::int32_t FitMode() const { return ReadInt(40); }
  void SetFitMode(std::int32_t v) { WriteInt(40, v); }
  std::int32_t FitZoom() const { return ReadInt(44); }
  void SetFitZoom(std::int32_t v) { WriteInt(44, v); }

  QByteArray ToBytes() const { return QByteArray(reinterpret_cast<const char*>(Bytes.data()), kSize); }
  static THeaderBlock FromBytes(QByteArrayView bytes);

  bool operator==(const THeaderBlock&) const = default;

 private:
  std::int32_t ReadInt(int at) const;
  void WriteInt(int at, std::int32_t v);
};

}  // namespace stikora
