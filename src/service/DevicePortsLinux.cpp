// Device kinds by the numbers Linux gives them (Documentation/admin-guide/devices.txt).
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QFile>
#include <QFileInfo>

#include "service/DevicePorts.h"

namespace stikora {
namespace {

constexpr unsigned kUsbMajor = 180;       // minors 0..15: USB printers, /dev/usb/lp*
constexpr unsigned kUsbPrinterMinors = 16;
constexpr unsigned kPpdevMajor = 99;      // /dev/parport*
constexpr unsigned kConsoleMajor = 4;     // minors below 64 are virtual consoles, above serial lines
constexpr unsigned kFirstSerialMinor = 64;
constexpr unsigned kTtyAuxMajor = 5;      // /dev/tty, /dev/console, /dev/ptmx
constexpr unsigned kPtySlaveFirst = 136;  // /dev/pts/*: terminal lines without a class in sysfs
constexpr unsigned kPtySlaveLast = 143;

// Whether the device's class in sysfs is the terminal class.
bool IsTtyClass(unsigned major, unsigned minor) {
  const QString link = QStringLiteral("/sys/dev/char/%1:%2/subsystem").arg(major).arg(minor);
  return QFileInfo(link).canonicalFilePath().endsWith(QLatin1String("/class/tty"));
}

bool IsKind(TDeviceKind kind, unsigned major, unsigned minor) {
  switch (kind) {
    case TDeviceKind::UsbPrinter: return major == kUsbMajor && minor < kUsbPrinterMinors;
    case TDeviceKind::ParallelPort: return major == kPpdevMajor;
    case TDeviceKind::SerialLine:
      // A console is a terminal of this machine, not a printer's line.
      if (major == kTtyAuxMajor || (major == kConsoleMajor && minor < kFirstSerialMinor)) return false;
      return (major >= kPtySlaveFirst && major <= kPtySlaveLast) || IsTtyClass(major, minor);
  }
  return false;
}

QString KindName(TDeviceKind kind) {
  switch (kind) {
    case TDeviceKind::UsbPrinter: return QStringLiteral("a USB printer device (usblp)");
    case TDeviceKind::ParallelPort: return QStringLiteral("a parallel port device (ppdev)");
    case TDeviceKind::SerialLine: return QStringLiteral("a serial line (a terminal device)");
  }
  return QString();
}

}  // namespace

std::optional<QString> CheckedDevice(TDeviceKind kind, const QString& path, QString* error) {
  const auto fail = [&] {
    if (error) *error = QStringLiteral("%1 is not %2 under /dev").arg(path, KindName(kind));
    return std::nullopt;
  };
  const QString resolved = QFileInfo(path).canonicalFilePath();
  if (resolved.isEmpty() || !resolved.startsWith(QLatin1String("/dev/"))) return fail();
  struct stat st {};
  if (::stat(QFile::encodeName(resolved).constData(), &st) != 0 || !S_ISCHR(st.st_mode)) return fail();
  if (!IsKind(kind, ::major(st.st_rdev), ::minor(st.st_rdev))) return fail();
  return resolved;
}

}  // namespace stikora
