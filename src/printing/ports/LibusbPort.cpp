#include "printing/ports/LibusbPort.h"

#include <libusb.h>

namespace stikora {
namespace {

// Where a printer interface of a device takes bulk-out data.
struct TPrinterInterface {
  int interfaceNumber = -1;
  int altSetting = 0;
  unsigned char endpoint = 0;
};

bool FindPrinterInterface(libusb_device* device, TPrinterInterface& found) {
  libusb_config_descriptor* config = nullptr;
  if (libusb_get_active_config_descriptor(device, &config) != 0 &&
      libusb_get_config_descriptor(device, 0, &config) != 0)
    return false;
  bool ok = false;
  for (int i = 0; i < config->bNumInterfaces && !ok; ++i) {
    const libusb_interface& intf = config->interface[i];
    for (int a = 0; a < intf.num_altsetting && !ok; ++a) {
      const libusb_interface_descriptor& alt = intf.altsetting[a];
      if (alt.bInterfaceClass != LIBUSB_CLASS_PRINTER) continue;
      for (int e = 0; e < alt.bNumEndpoints; ++e) {
        const libusb_endpoint_descriptor& ep = alt.endpoint[e];
        if ((ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) == LIBUSB_TRANSFER_TYPE_BULK &&
            (ep.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_OUT) {
          found = {alt.bInterfaceNumber, alt.bAlternateSetting, ep.bEndpointAddress};
          ok = true;
          break;
        }
      }
    }
  }
  libusb_free_config_descriptor(config);
  return ok;
}

QString UsbError(int code) { return QString::fromLatin1(libusb_strerror(code)); }

}  // namespace

std::vector<int> OpenableLibusbPrinters(int limit) {
  std::vector<int> out;
  libusb_context* context = nullptr;
  if (libusb_init(&context) != 0) return out;
  libusb_device** list = nullptr;
  const ssize_t count = libusb_get_device_list(context, &list);
  for (ssize_t i = 0, index = 0; i < count && index < limit; ++i) {
    TPrinterInterface printer;
    if (!FindPrinterInterface(list[i], printer)) continue;
    // Opening is enough to know the device can be written; claiming is left to the job.
    libusb_device_handle* handle = nullptr;
    if (libusb_open(list[i], &handle) == 0) {
      out.push_back(static_cast<int>(index));
      libusb_close(handle);
    }
    ++index;
  }
  if (count >= 0) libusb_free_device_list(list, 1);
  libusb_exit(context);
  return out;
}

TLibusbPortBackend::TLibusbPortBackend(int deviceIndex) : deviceIndex_(deviceIndex) {}

TLibusbPortBackend::~TLibusbPortBackend() { Close(); }

bool TLibusbPortBackend::Open() {
  Close();
  if (const int rc = libusb_init(&context_); rc != 0) {
    context_ = nullptr;
    return Fail(QStringLiteral("USB is not available: %1").arg(UsbError(rc)));
  }
  libusb_device** list = nullptr;
  const ssize_t count = libusb_get_device_list(context_, &list);
  libusb_device* chosen = nullptr;
  TPrinterInterface printer;
  for (ssize_t i = 0, seen = 0; i < count && !chosen; ++i) {
    TPrinterInterface candidate;
    if (!FindPrinterInterface(list[i], candidate)) continue;
    if (seen++ == deviceIndex_) {
      chosen = list[i];
      printer = candidate;
    }
  }
  int rc = LIBUSB_ERROR_NOT_FOUND;
  if (chosen) rc = libusb_open(chosen, &handle_);
  if (count >= 0) libusb_free_device_list(list, 1);
  if (rc != 0) {
    handle_ = nullptr;
    Close();
    return Fail(QStringLiteral("USB printer device %1: %2").arg(deviceIndex_).arg(UsbError(rc)));
  }
  libusb_set_auto_detach_kernel_driver(handle_, 1);
  rc = libusb_claim_interface(handle_, printer.interfaceNumber);
  if (rc == 0 && printer.altSetting != 0)
    rc = libusb_set_interface_alt_setting(handle_, printer.interfaceNumber, printer.altSetting);
  if (rc != 0) {
    Close();
    return Fail(QStringLiteral("cannot claim USB printer device %1: %2").arg(deviceIndex_).arg(UsbError(rc)));
  }
  interface_ = printer.interfaceNumber;
  endpoint_ = printer.endpoint;
  return true;
}

void TLibusbPortBackend::Close() {
  if (handle_) {
    if (interface_ >= 0) libusb_release_interface(handle_, interface_);
    libusb_close(handle_);
  }
  if (context_) libusb_exit(context_);
  handle_ = nullptr;
  context_ = nullptr;
  interface_ = -1;
}

bool TLibusbPortBackend::Write(QByteArrayView bytes) {
  if (!handle_) return Fail(QStringLiteral("the USB printer device is not open"));
  auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
  qsizetype left = bytes.size();
  while (left > 0) {
    const int chunk = static_cast<int>(std::min<qsizetype>(left, 64 * 1024));
    int sent = 0;
    const int rc = libusb_bulk_transfer(handle_, endpoint_, data, chunk, &sent, kWriteTimeoutMs);
    if (rc != 0 && sent == 0) return Fail(QStringLiteral("USB write failed: %1").arg(UsbError(rc)));
    data += sent;
    left -= sent;
  }
  return true;
}

}  // namespace stikora
