#include "printing/ports/SerialPort.h"

#include <termios.h>

#include <algorithm>
#include <climits>

namespace stikora {

TSerialPortBackend::TSerialPortBackend(QString device, const TPortSetting& setting)
    : device_(std::move(device)), setting_(setting) {}

TSerialPortBackend::~TSerialPortBackend() { Close(); }

bool TSerialPortBackend::Open() {
  Close();
  port_ = std::make_unique<QSerialPort>();
  port_->setPortName(device_);
  // QSerialPort opens the device exclusively and never creates it.
  if (!port_->open(QIODevice::ReadWrite)) {
    const QString why = port_->errorString();
    port_.reset();
    return Fail(QStringLiteral("cannot open %1: %2").arg(device_, why));
  }
  if (const QString step = ApplyLineSettings(); !step.isEmpty()) {
    const QString why = port_->errorString();
    Close();
    return Fail(QStringLiteral("cannot set %1 on %2: %3").arg(step, device_, why));
  }
  writeMultiplierMs_ = 0;
  writeConstantMs_ = kOpenWriteTimeoutMs;
  return true;
}

QString TSerialPortBackend::ApplyLineSettings() {
  QSerialPort& p = *port_;
  if (!p.setBaudRate(setting_.BaudRate)) return QStringLiteral("baud rate %1").arg(setting_.BaudRate);
  const QSerialPort::Parity parity = setting_.Parity == 1   ? QSerialPort::OddParity
                                     : setting_.Parity == 2 ? QSerialPort::EvenParity
                                                            : QSerialPort::NoParity;
  if (!p.setParity(parity)) return QStringLiteral("parity %1").arg(setting_.Parity);
  if (setting_.DataBits < 5 || setting_.DataBits > 8 ||
      !p.setDataBits(static_cast<QSerialPort::DataBits>(setting_.DataBits)))
    return QStringLiteral("%1 data bits").arg(setting_.DataBits);
  if (setting_.StopBits == 0 && !p.setStopBits(QSerialPort::OneStop)) return QStringLiteral("one stop bit");
  // The handshake is replaced completely: XON/XOFF both ways, RTS/CTS, or none.
  const QSerialPort::FlowControl flow = setting_.FlowControl == 0   ? QSerialPort::SoftwareControl
                                        : setting_.FlowControl == 1 ? QSerialPort::HardwareControl
                                                                    : QSerialPort::NoFlowControl;
  if (!p.setFlowControl(flow)) return QStringLiteral("handshake %1").arg(setting_.FlowControl);
  if (flow == QSerialPort::HardwareControl) p.setRequestToSend(true);
  if (flow == QSerialPort::SoftwareControl) {
    termios t{};
    if (tcgetattr(Handle(), &t) != 0) return QStringLiteral("XON/XOFF characters");
    t.c_cc[VSTART] = kXon;
    t.c_cc[VSTOP] = kXoff;
    if (tcsetattr(Handle(), TCSANOW, &t) != 0) return QStringLiteral("XON/XOFF characters");
  }
  return QString();
}

void TSerialPortBackend::Close() {
  if (port_) port_->close();
  port_.reset();
}

bool TSerialPortBackend::Write(QByteArrayView bytes) {
  if (!port_ || !port_->isOpen()) return Fail(QStringLiteral("the serial port is not open"));
  if (port_->write(bytes.data(), bytes.size()) != bytes.size())
    return Fail(QStringLiteral("write to %1 failed: %2").arg(device_, port_->errorString()));
  const qint64 timeout = qint64(writeMultiplierMs_) * bytes.size() + writeConstantMs_;
  while (port_->bytesToWrite() > 0) {
    if (!port_->waitForBytesWritten(static_cast<int>(std::min<qint64>(timeout, INT_MAX)))) {
      const QString why = port_->error() == QSerialPort::TimeoutError ? QStringLiteral("time-out")
                                                                       : port_->errorString();
      // Drop what the line did not take, so that a retry sends the bytes once.
      port_->clear(QSerialPort::Output);
      port_->clearError();
      return Fail(QStringLiteral("write to %1 failed: %2").arg(device_, why));
    }
  }
  return true;
}

bool TSerialPortBackend::SetWriteTimeouts(int ms) {
  if (!port_ || !port_->isOpen()) return false;
  writeMultiplierMs_ = ms;
  writeConstantMs_ = ms;
  return true;
}

int TSerialPortBackend::Handle() const { return port_ ? static_cast<int>(port_->handle()) : -1; }

}  // namespace stikora
