#include "printing/ports/PortConfig.h"

#include <QSettings>
#include <algorithm>
#include <limits>

#include "base/Paths.h"

namespace stikora {
namespace {

QString DeviceOr(const QMap<QString, QString>& devices, const QString& key, const QString& fallback) {
  const QString path = devices.value(key).trimmed();
  return path.isEmpty() ? fallback : path;
}

}  // namespace

QString TPortConfig::SerialDevice(int comNumber) const {
  return DeviceOr(Devices, QStringLiteral("COM%1").arg(comNumber), QStringLiteral("/dev/ttyS%1").arg(comNumber - 1));
}

QString TPortConfig::ParallelDevice(int lptNumber) const {
  return DeviceOr(Devices, QStringLiteral("LPT%1").arg(lptNumber), QStringLiteral("/dev/parport%1").arg(lptNumber - 1));
}

QString TPortConfig::ParallelDeviceAt(std::int32_t address, int lptNumber) const {
  struct TAddress {
    std::int32_t address;
    int lpt;
  };
  static constexpr TAddress kPcAddresses[] = {{0x378, 1}, {0x278, 2}};
  for (const TAddress& a : kPcAddresses)
    if (a.address == address) return ParallelDevice(a.lpt);
  return ParallelDevice(lptNumber);
}

QString TPortConfig::UsblpDevice(int printerNumber) const {
  return DeviceOr(Devices, QStringLiteral("USB%1").arg(printerNumber),
                  QStringLiteral("/dev/usb/lp%1").arg(printerNumber - 1));
}

int NetPauseMs(int bytesPerSecond, qint64 bytes) {
  if (bytesPerSecond <= 0 || bytes <= 0) return 0;
  return static_cast<int>(std::min<qint64>(bytes * 1000 / bytesPerSecond, std::numeric_limits<int>::max()));
}

QString TPortConfig::DefaultPath() { return Paths::ConfigFile(QString::fromLatin1(kFileName)); }

bool TPortConfig::Store(const QString& key, const QString& value, const QString& path) {
  QSettings ini(path.isEmpty() ? DefaultPath() : path, QSettings::IniFormat);
  ini.setValue(key, value);
  ini.sync();
  return ini.status() == QSettings::NoError;
}

TPortConfig TPortConfig::Load(const QString& path) {
  TPortConfig c;
  QSettings ini(path.isEmpty() ? DefaultPath() : path, QSettings::IniFormat);
  c.DriverName = ini.value(QStringLiteral("PortName/DriverName"), c.DriverName).toString();
  c.IpAddress = ini.value(QStringLiteral("NETPort/IPAddress"), c.IpAddress).toString().trimmed();
  bool ok = false;
  const int port = ini.value(QStringLiteral("NETPort/Port"), c.NetPort).toInt(&ok);
  if (ok && port > 0 && port <= 65535) c.NetPort = static_cast<quint16>(port);
  const int connectMs = ini.value(QStringLiteral("NETPort/ConnectTimeout"), c.NetConnectTimeoutMs).toInt(&ok);
  if (ok && connectMs > 0) c.NetConnectTimeoutMs = connectMs;
  const int writeMs = ini.value(QStringLiteral("NETPort/WriteTimeout"), c.NetWriteTimeoutMs).toInt(&ok);
  if (ok && writeMs > 0) c.NetWriteTimeoutMs = writeMs;
  const QSettings settings(Paths::RegistryFile(), QSettings::IniFormat);
  const int rate = settings.value(QStringLiteral("Network/BytesPerSecond"), c.NetBytesPerSecond).toInt(&ok);
  if (ok && rate >= 0) c.NetBytesPerSecond = rate;
  ini.beginGroup(QStringLiteral("Devices"));
  for (const QString& key : ini.childKeys()) c.Devices.insert(key.toUpper(), ini.value(key).toString());
  ini.endGroup();
  return c;
}

}  // namespace stikora
