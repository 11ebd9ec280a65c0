#pragma once

#include <vector>

#include "printing/ports/PortBackend.h"

struct libusb_context;
struct libusb_device_handle;

namespace stikora {

// The n-th (from 0) USB device with a printer-class interface and a bulk-out endpoint,
// written with bulk transfers through libusb.
class TLibusbPortBackend final : public TPortBackend {
 public:
  static constexpr unsigned kWriteTimeoutMs = 10000;

  explicit TLibusbPortBackend(int deviceIndex);
  ~TLibusbPortBackend() override;

  bool Open() override;
  void Close() override;
  bool Write(QByteArrayView bytes) override;

 private:
  int deviceIndex_;
  libusb_context* context_ = nullptr;
  libusb_device_handle* handle_ = nullptr;
  int interface_ = -1;
  unsigned char endpoint_ = 0;
};

// The indexes (from 0) of the printer-class USB devices that can be opened, at most `limit`.
std::vector<int> OpenableLibusbPrinters(int limit);

}  // namespace stikora
