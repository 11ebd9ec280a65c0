#pragma once

#include <QSerialPort>
#include <memory>

#include "printing/ports/PortBackend.h"
#include "printing/ports/PortSetting.h"

namespace stikora {

// A serial line (COM1..COM8 mapped to a device path) with the record's line settings.
// Writes wait at most multiplier × bytes + constant milliseconds.
class TSerialPortBackend final : public TPortBackend {
 public:
  static constexpr char kXon = 17;
  static constexpr char kXoff = 19;
  static constexpr int kOpenWriteTimeoutMs = 10000;

  TSerialPortBackend(QString device, const TPortSetting& setting);
  ~TSerialPortBackend() override;

  bool Open() override;
  void Close() override;
  bool Write(QByteArrayView bytes) override;

  // Sets the write time-out multiplier and constant both to ms; false when the port is not open.
  bool SetWriteTimeouts(int ms);
  // The open device's file descriptor, -1 when closed.
  int Handle() const;

 private:
  // Empty when the line took every setting, else the setting it refused.
  QString ApplyLineSettings();

  QString device_;
  TPortSetting setting_;
  std::unique_ptr<QSerialPort> port_;
  int writeMultiplierMs_ = 0;
  int writeConstantMs_ = kOpenWriteTimeoutMs;
};

}  // namespace stikora
