#pragma once

#include <QMap>
#include <QString>
#include <cstdint>

namespace stikora {

// Port choices kept in "DriverPortName.ini" in the configuration folder: the spooler queue of
// the driver port, the network printer address, and where each numbered port lives on this
// machine (section "Devices", keys "COM1".."COM8", "LPT1".."LPT4", "USB1".."USB8").
struct TPortConfig {
  static constexpr const char* kFileName = "DriverPortName.ini";
  static constexpr const char* kDefaultDriverName = "KRN-Transfer";

  QString DriverName = QString::fromLatin1(kDefaultDriverName);  // "PortName"/"DriverName"
  QString IpAddress;                                             // "NETPort"/"IPAddress"
  quint16 NetPort = 9100;                                        // "NETPort"/"Port"
  int NetConnectTimeoutMs = 3000;                                // "NETPort"/"ConnectTimeout"
  int NetWriteTimeoutMs = 5000;                                  // "NETPort"/"WriteTimeout"
  // The pace of network jobs: after each send the port waits until the bytes sent could have
  // gone out at this many bytes per second, which keeps a printer's input buffer from
  // overflowing; 0 waits not at all and leaves the pace to TCP flow control. Kept with the
  // program settings (registry file), "Network/BytesPerSecond".
  static constexpr int kDefaultNetBytesPerSecond = 6000;
  int NetBytesPerSecond = kDefaultNetBytesPerSecond;
  QMap<QString, QString> Devices;                                // "Devices"/<port name>

  // Device path of COMn: the setting, else /dev/ttyS(n-1).
  QString SerialDevice(int comNumber) const;
  // Device path of LPTn: the setting, else /dev/parport(n-1).
  QString ParallelDevice(int lptNumber) const;
  // Device path of the parallel port at an I/O address: 0x378 is LPT1 and 0x278 LPT2, as on
  // the PC; any other address is LPTn of the port kind.
  QString ParallelDeviceAt(std::int32_t address, int lptNumber) const;
  // Device file of USB printer n: the setting, else /dev/usb/lp(n-1).
  QString UsblpDevice(int printerNumber) const;

  // Reads the file (and the network pace from the program settings); missing keys keep their
  // defaults. An empty path means the file in the configuration folder.
  static TPortConfig Load(const QString& path = QString());
  static QString DefaultPath();
  // Writes one value ("PortName/DriverName", "NETPort/IPAddress"); false when the file could
  // not be written.
  static bool Store(const QString& key, const QString& value, const QString& path = QString());
};

// The pause in milliseconds after a network send of `bytes` bytes at `bytesPerSecond` (none for
// 0): the time those bytes take at that pace, rounded down.
int NetPauseMs(int bytesPerSecond, qint64 bytes);

}  // namespace stikora
