#pragma once

#include <cstdint>

namespace stikora {

// The port and line fields of a printer settings record: everything the transports need to
// open a port. Defaults are those of a fresh record (COM1, 38400 8N1, hardware handshake).
struct TPortSetting {
  int PortKind = 5;
  std::int32_t BaudRate = 38400;
  int DataBits = 8;
  int StopBits = 0;       // 0 = one stop bit; anything else leaves the port's own setting
  std::int32_t Parity = 0;  // 0 none, 1 odd, 2 even
  int FlowControl = 1;    // 0 XON/XOFF, 1 RTS/CTS, other values none
  std::int32_t LptAddress = 0x378;
};

// The transport a port kind selects.
enum class TPortFamily {
  None,      // 4 and every unknown kind: nothing is opened or sent
  Parallel,  // 0..3
  Serial,    // 5..12, COM1..COM8
  Usblp,     // 13..20, printer device files 1..8
  UsbDevice, // 21..28, printer-class USB devices 0..7
  Network,   // 98
  Driver,    // 99, the spooler queue
};

constexpr TPortFamily PortFamilyOf(int kind) {
  if (kind >= 0 && kind <= 3) return TPortFamily::Parallel;
  if (kind >= 5 && kind <= 12) return TPortFamily::Serial;
  if (kind >= 13 && kind <= 20) return TPortFamily::Usblp;
  if (kind >= 21 && kind <= 28) return TPortFamily::UsbDevice;
  if (kind == 98) return TPortFamily::Network;
  if (kind == 99) return TPortFamily::Driver;
  return TPortFamily::None;
}

// Number of the port within its family: COM number 1..8, parallel port 1..4, usblp printer
// 1..8, USB device 0..7; 0 for the other kinds.
constexpr int PortNumberOf(int kind) {
  switch (PortFamilyOf(kind)) {
    case TPortFamily::Parallel: return kind + 1;
    case TPortFamily::Serial: return kind - 4;
    case TPortFamily::Usblp: return kind - 12;
    case TPortFamily::UsbDevice: return kind - 21;
    default: return 0;
  }
}

}  // namespace stikora
