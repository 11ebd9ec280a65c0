#include "printing/ports/PortIO.h"

#include "base/Language.h"
#include "base/UserPrompt.h"
#include "printing/ports/CupsPort.h"
#include "printing/ports/LibusbPort.h"
#include "printing/ports/NetworkPort.h"
#include "printing/ports/ParallelPort.h"
#include "printing/ports/PortClock.h"
#include "printing/ports/PpdevRegisters.h"
#include "printing/ports/RetryQuestion.h"
#include "printing/ports/SerialPort.h"
#include "printing/ports/UsblpPort.h"

namespace stikora {

TPortIO::TPortIO()
    : clock_(&SystemPortClock()),
      languageCode_([] { return LanguageIndex(); }),
      registersFactory_([](const QString& device) { return std::make_unique<TPpdevRegisters>(device); }) {}

TPortIO::~TPortIO() {
  ReleasePrintFile();
  CloseOpenPort();
}

void TPortIO::SetClock(TPortClock* clock) { clock_ = clock ? clock : &SystemPortClock(); }

TPortConfig TPortIO::Config() const { return config_ ? *config_ : TPortConfig::Load(); }

QString TPortIO::NetworkHost(const TPortConfig& config) const {
  if (netAddress_[0] != 0)
    return QStringLiteral("%1.%2.%3.%4").arg(netAddress_[0]).arg(netAddress_[1]).arg(netAddress_[2]).arg(netAddress_[3]);
  return config.IpAddress;
}

std::unique_ptr<TPortBackend> TPortIO::MakeBackend(const TPortSetting& setting, const TPortConfig& config) {
  const int number = PortNumberOf(setting.PortKind);
  switch (PortFamilyOf(setting.PortKind)) {
    case TPortFamily::Parallel:
      return std::make_unique<TParallelPortBackend>(registersFactory_(config.ParallelDeviceAt(setting.LptAddress, number)), *clock_,
                                                    driverError_);
    case TPortFamily::Serial:
      return std::make_unique<TSerialPortBackend>(config.SerialDevice(number), setting);
    case TPortFamily::Usblp:
      return std::make_unique<TUsblpPortBackend>(config.UsblpDevice(number));
    case TPortFamily::UsbDevice:
      return std::make_unique<TLibusbPortBackend>(number);
    case TPortFamily::Network:
      return std::make_unique<TNetworkPortBackend>(NetworkHost(config), config.NetPort, config.NetConnectTimeoutMs,
                                                   config.NetWriteTimeoutMs);
    case TPortFamily::Driver:
      return std::make_unique<TCupsPortBackend>(config.DriverName);
    case TPortFamily::None:
      break;
  }
  return nullptr;
}

void TPortIO::CloseOpenPort() {
  if (port_) port_->Close();
  port_.reset();
  family_ = TPortFamily::None;
}

bool TPortIO::OpenPrinterPort(const TPortSetting& setting) {
  CloseOpenPort();
  lastError_.clear();
  const TPortFamily family = PortFamilyOf(setting.PortKind);
  if (family == TPortFamily::None) {
    lastError_ = QStringLiteral("port kind %1 is not a printer port").arg(setting.PortKind);
    return false;
  }
  if (family == TPortFamily::Parallel) lptBase_ = setting.LptAddress;
  const TPortConfig config = Config();
  if (family == TPortFamily::Network)
    netBytesPerSecond_ = netRateOverride_ ? *netRateOverride_ : config.NetBytesPerSecond;
  std::unique_ptr<TPortBackend> port = MakeBackend(setting, config);
  if (!port->Open()) {
    lastError_ = port->LastError();
    if ((family == TPortFamily::Usblp || family == TPortFamily::UsbDevice) && prompt_)
      prompt_->Tell(QStringLiteral("Port Set"), QStringLiteral("USB is not open!"), TUserPrompt::Icon::Information);
    return false;
  }
  port_ = std::move(port);
  family_ = family;
  return true;
}

bool TPortIO::ClosePrinterPort(const TPortSetting& setting) {
  if (port_ && family_ == PortFamilyOf(setting.PortKind)) CloseOpenPort();
  return true;
}

bool TPortIO::SetComWriteTimeouts(int ms) {
  if (!port_ || family_ != TPortFamily::Serial) return false;
  if (static_cast<TSerialPortBackend&>(*port_).SetWriteTimeouts(ms)) return true;
  CloseOpenPort();
  return false;
}

bool TPortIO::StartDriverDocument(const QString& title) {
  if (!port_ || family_ != TPortFamily::Driver) {
    lastError_ = QStringLiteral("the driver port is not open");
    return false;
  }
  auto& cups = static_cast<TCupsPortBackend&>(*port_);
  if (cups.StartDocument(title)) return true;
  lastError_ = cups.LastError();
  return false;
}

bool TPortIO::EndDriverDocument() {
  if (!port_ || family_ != TPortFamily::Driver) return false;
  auto& cups = static_cast<TCupsPortBackend&>(*port_);
  if (cups.EndDocument()) return true;
  lastError_ = cups.LastError();
  return false;
}

int TPortIO::ComHandle() const {
  return port_ && family_ == TPortFamily::Serial ? static_cast<const TSerialPortBackend&>(*port_).Handle() : -1;
}

bool TPortIO::WriteOpen(TPortFamily family, QByteArrayView bytes) {
  if (!port_ || family_ != family) {
    lastError_ = QStringLiteral("the printer port is not open");
    return false;
  }
  if (port_->Write(bytes)) return true;
  lastError_ = port_->LastError();
  return false;
}

bool TPortIO::AskRetry() {
  if (!prompt_) return false;
  const TRetryQuestion q = RetryQuestionFor(languageCode_());
  return prompt_->Ask(q.Caption, q.Text, TUserPrompt::Buttons::YesNo, TUserPrompt::Icon::Question) ==
         TUserPrompt::Answer::Yes;
}

bool TPortIO::SendBytewise(TPortFamily family, QByteArrayView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    while (!WriteOpen(family, text.sliced(i, 1))) {
      if (!AskRetry()) return false;
    }
  }
  return true;
}

bool TPortIO::SendUsb(TPortFamily family, QByteArrayView text) {
  usbBuffer_.append(text.data(), text.size());
  if (usbAccumulate_) return true;
  return WriteOpen(family, usbBuffer_);
}

bool TPortIO::ReleasePrintFile() {
  printFileHeld_ = false;
  return printFile_.Close(&lastError_);
}

bool TPortIO::SendCommands(int portKind, QByteArrayView text) {
  if (printToFile_.Enabled) {
    lastError_.clear();
    if (printFileHeld_) return printFile_.Append(printToFile_, text, &lastError_);
    return AppendToPrintFile(printToFile_, text, &lastError_);
  }
  if (portKind == 4) return true;  // a parallel kind without a port: every byte counts as sent
  const TPortFamily family = PortFamilyOf(portKind);
  switch (family) {
    case TPortFamily::Parallel:
    case TPortFamily::Serial:
      return SendBytewise(family, text);
    case TPortFamily::Usblp:
    case TPortFamily::UsbDevice:
      return SendUsb(family, text);
    case TPortFamily::Network: {
      const bool ok = WriteOpen(family, text);
      // Gives the printer's input buffer time to drain: by default one millisecond per six
      // bytes.
      clock_->SleepMs(NetPauseMs(netBytesPerSecond_, text.size()));
      return ok;
    }
    case TPortFamily::Driver:
      return WriteOpen(family, text);
    case TPortFamily::None:
      break;
  }
  return true;
}

TPortIO& PortIO() {
  static TPortIO instance;
  return instance;
}

bool OpenPrinterPort(const TPortSetting& setting) { return PortIO().OpenPrinterPort(setting); }
bool ClosePrinterPort(const TPortSetting& setting) { return PortIO().ClosePrinterPort(setting); }
bool SendCommands(int portKind, QByteArrayView text) { return PortIO().SendCommands(portKind, text); }
bool SetComWriteTimeouts(int ms) { return PortIO().SetComWriteTimeouts(ms); }

}  // namespace stikora
