#pragma once

#include <QString>
#include <optional>

namespace stikora {

// The kinds of device a port of a request may name.
enum class TDeviceKind { UsbPrinter, ParallelPort, SerialLine };

// The device a request's port path leads to, checked to be a device of that kind: followed
// through links to a character device under /dev (a USB printer file, a parallel port, a
// terminal line that is no console). The resolved path, which is what gets opened, so that a
// link changed afterwards leads nowhere else; nullopt with *error for anything else (a file, a
// folder, a FIFO, a device of another kind, a missing path).
std::optional<QString> CheckedDevice(TDeviceKind kind, const QString& path, QString* error);

}  // namespace stikora
