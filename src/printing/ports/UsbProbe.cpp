#include "printing/ports/UsbProbe.h"

#include <QFileInfo>

#include "printing/ports/LibusbPort.h"
#include "printing/ports/PortConfig.h"

namespace stikora {
namespace {

constexpr int kUsbPorts = 8;

}  // namespace

TUsbPrinters ProbeUsbPrinters(const TPortConfig& config) {
  TUsbPrinters found;
  for (int index : OpenableLibusbPrinters(kUsbPorts)) found.Devices.push_back(index + 1);
  for (int n = 1; n <= kUsbPorts; ++n)
    if (QFileInfo::exists(config.UsblpDevice(n))) found.Printers.push_back(n);
  return found;
}

}  // namespace stikora
