#include "printing/ports/PortTarget.h"

#include <QHostAddress>

#include "printing/ports/PortIO.h"

namespace stikora {
namespace {

// Port kinds the command line uses for each transport: the first port of its family.
constexpr int kSerialKind = 5;     // COM1
constexpr int kParallelKind = 0;   // LPT1
constexpr int kUsblpKind = 13;     // USB printer 1
constexpr int kUsbDeviceKind = 21;  // USB device 0
constexpr int kNetworkKind = 98;
constexpr int kDriverKind = 99;

bool SplitHostPort(const QString& text, QString& host, quint16& port) {
  QString rest = text;
  if (rest.startsWith(QLatin1Char('['))) {  // [IPv6]:port
    const qsizetype close = rest.indexOf(QLatin1Char(']'));
    if (close < 0) return false;
    host = rest.mid(1, close - 1);
    rest = rest.mid(close + 1);
    if (rest.isEmpty()) return !host.isEmpty();
    if (!rest.startsWith(QLatin1Char(':'))) return false;
    rest = rest.mid(1);
  } else {
    const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) {
      host = rest;
      return !host.isEmpty();
    }
    if (rest.indexOf(QLatin1Char(':')) != colon) {
      // Several colons are a bare IPv6 address or nothing (a host name holds none).
      host = rest;
      return QHostAddress(host).protocol() == QAbstractSocket::IPv6Protocol;
    }
    host = rest.left(colon);
    rest = rest.mid(colon + 1);
  }
  bool ok = false;
  const uint value = rest.toUInt(&ok);
  if (!ok || value == 0 || value > 65535 || host.isEmpty()) return false;
  port = static_cast<quint16>(value);
  return true;
}

}  // namespace

std::optional<TPortTarget> ParsePortTarget(const QString& text, const TPortConfig& base, QString* error) {
  auto fail = [&](const QString& why) -> std::optional<TPortTarget> {
    if (error) *error = why;
    return std::nullopt;
  };
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  if (colon <= 0) return fail(QStringLiteral("port target \"%1\" has no kind (for example tcp:HOST)").arg(text));
  const QString kind = text.left(colon).toLower();
  const QString value = text.mid(colon + 1);
  if (value.isEmpty()) return fail(QStringLiteral("port target \"%1\" names nothing").arg(text));

  TPortTarget t;
  t.Config = base;
  if (kind == QLatin1String("file")) {
    t.Setting.PortKind = kSerialKind;  // never opened: print to file sends nothing to a port
    t.File.Enabled = true;
    t.File.SaveBoxChecked = true;
    t.File.FileName = value;
    t.File.FirstMarker = 0;
    t.File.SecondMarker = TPrintToFile::kMarkerSet;
  } else if (kind == QLatin1String("tcp")) {
    quint16 port = base.NetPort;
    if (!SplitHostPort(value, t.Config.IpAddress, port))
      return fail(QStringLiteral("bad network address \"%1\" (HOST or HOST:PORT)").arg(value));
    t.Config.NetPort = port;
    t.Setting.PortKind = kNetworkKind;
  } else if (kind == QLatin1String("serial")) {
    t.Setting.PortKind = kSerialKind;
    t.Config.Devices.insert(QStringLiteral("COM1"), value);
  } else if (kind == QLatin1String("parport")) {
    t.Setting.PortKind = kParallelKind;
    t.Config.Devices.insert(QStringLiteral("LPT1"), value);
  } else if (kind == QLatin1String("usblp")) {
    t.Setting.PortKind = kUsblpKind;
    t.Config.Devices.insert(QStringLiteral("USB1"), value);
  } else if (kind == QLatin1String("usb")) {
    bool ok = false;
    const int index = value.toInt(&ok);
    if (!ok || index < 0 || index > 7) return fail(QStringLiteral("USB device number must be 0 to 7, not \"%1\"").arg(value));
    t.Setting.PortKind = kUsbDeviceKind + index;
  } else if (kind == QLatin1String("cups")) {
    t.Setting.PortKind = kDriverKind;
    t.Config.DriverName = value;
  } else {
    return fail(QStringLiteral("unknown port kind \"%1\" (file, tcp, serial, cups, usblp, usb, parport)").arg(kind));
  }
  return t;
}

bool SendToTarget(TPortIO& io, const TPortTarget& target, QByteArrayView bytes) {
  return SendPartsToTarget(io, target, {bytes}, {});
}

bool SendPartsToTarget(TPortIO& io, const TPortTarget& target, const QList<QByteArrayView>& parts,
                       const std::function<void(int part)>& sent) {
  io.SetConfig(target.Config);
  io.SetPrintToFile(target.File);
  const auto send = [&](int i) {
    const bool ok = io.SendCommands(target.Setting.PortKind, parts[i]);
    if (ok && sent) sent(i);
    return ok;
  };
  if (target.File.Enabled) {
    for (int i = 0; i < parts.size(); ++i)
      if (!send(i)) return false;
    return true;
  }
  if (!io.OpenPrinterPort(target.Setting)) return false;
  const bool driver = PortFamilyOf(target.Setting.PortKind) == TPortFamily::Driver;
  bool ok = !driver || io.StartDriverDocument();
  // Each part is one form: written out at once over USB.
  for (int i = 0; ok && i < parts.size(); ++i) {
    io.SetUsbAccumulate(false);
    ok = send(i);
    if (ok) io.ClearUsbBuffer();
    io.SetUsbAccumulate(true);
  }
  if (driver && ok) ok = io.EndDriverDocument();
  io.ClosePrinterPort(target.Setting);
  return ok;
}

}  // namespace stikora
