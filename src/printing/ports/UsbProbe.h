#pragma once

#include <vector>

namespace stikora {

struct TPortConfig;

// The USB printers that can be chosen as a port, by the numbers the settings dialog shows.
struct TUsbPrinters {
  std::vector<int> Devices;   // printer-class USB devices that open, 1..8 (port kind 20 + n)
  std::vector<int> Printers;  // printer device files that exist, 1..8 (port kind 12 + n)
  bool Empty() const { return Devices.empty() && Printers.empty(); }
};

// Looks for USB printers: the printer-class devices libusb can open, and the printer device
// files (/dev/usb/lpN, or where section "Devices" of the port configuration puts them).
TUsbPrinters ProbeUsbPrinters(const TPortConfig& config);

}  // namespace stikora
