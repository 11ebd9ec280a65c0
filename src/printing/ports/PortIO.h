#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "printing/ports/PortConfig.h"
#include "printing/ports/PortSetting.h"
#include "printing/ports/PrintToFile.h"

namespace stikora {

class TPortBackend;
class TPortClock;
class TParallelRegisters;
class TUserPrompt;

// The transport state of the program: one open printer port at a time, the USB accumulation
// buffer, the print-to-file choice and the network address. Every command string leaves the
// program through SendCommands.
class TPortIO {
 public:
  using TRegistersFactory = std::function<std::unique_ptr<TParallelRegisters>(const QString& device)>;

  TPortIO();
  ~TPortIO();
  TPortIO(const TPortIO&) = delete;
  TPortIO& operator=(const TPortIO&) = delete;

  // --- Collaborators; each has a working default. ---
  // Asks the retry question and shows "USB is not open!". Without one every question is
  // answered No.
  void SetPrompt(TUserPrompt* prompt) { prompt_ = prompt; }
  TUserPrompt* Prompt() const { return prompt_; }
  void SetClock(TPortClock* clock);
  // The interface language code that picks the retry question's text (by default the
  // program's interface language).
  void SetLanguageCode(std::function<int()> code) { languageCode_ = std::move(code); }
  // How a parallel port device is reached (ppdev by default).
  void SetParallelRegisters(TRegistersFactory factory) { registersFactory_ = std::move(factory); }
  // A fixed configuration; without one "DriverPortName.ini" is read at every open.
  void SetConfig(std::optional<TPortConfig> config) { config_ = std::move(config); }
  TPortConfig Config() const;

  // --- The port operations. ---
  // Opens the transport of setting.PortKind, closing any port left open. False when the port
  // cannot be opened, for an unknown kind and for kind 4.
  bool OpenPrinterPort(const TPortSetting& setting);
  // Closes the port of that kind's family when it is the open one. Always true.
  bool ClosePrinterPort(const TPortSetting& setting);
  // Sends text (any bytes, including 0) to the port of portKind. True when it was sent,
  // collected for a later USB write, or when nothing had to be sent (kind 4, unknown kinds,
  // print to file without a file). Serial and parallel ports send byte by byte and ask the
  // retry question for a byte that fails: Yes sends it again, No ends the send with false.
  bool SendCommands(int portKind, QByteArrayView text);
  // Sets the open serial port's write time-out multiplier and constant both to ms; on
  // failure the port is closed.
  bool SetComWriteTimeouts(int ms);
  // Driver port: starts and ends the raw spooler document a job writes into.
  bool StartDriverDocument(const QString& title = QStringLiteral("Document"));
  bool EndDriverDocument();

  // --- USB accumulation: sends only collect until a send with accumulation off (the form
  // end) writes the whole buffer at once. The buffer is emptied by its owner, not the send. ---
  bool UsbAccumulate() const { return usbAccumulate_; }
  void SetUsbAccumulate(bool on) { usbAccumulate_ = on; }
  const QByteArray& UsbBuffer() const { return usbBuffer_; }
  void ClearUsbBuffer() { usbBuffer_.clear(); }

  // --- Print to file: while enabled nothing reaches a printer. ---
  const TPrintToFile& PrintToFile() const { return printToFile_; }
  void SetPrintToFile(const TPrintToFile& target) { printToFile_ = target; }
  // While held (a job runs) the file stays open between sends and their bytes go out in large
  // writes; otherwise every send opens, appends and closes. Releasing writes out the rest and
  // closes the file: false, with LastError, when that failed.
  void HoldPrintFile() { printFileHeld_ = true; }
  bool ReleasePrintFile();

  // --- Network pace: bytes per second after which each network send waits (0: no wait).
  // Without a value set here, the configuration's (TPortConfig::NetBytesPerSecond) as read
  // when the port is opened. ---
  void SetNetBytesPerSecond(std::optional<int> rate) { netRateOverride_ = rate; }

  // --- Network address from the settings dialog; all 0 = use "NETPort"/"IPAddress". ---
  const std::array<std::uint8_t, 4>& NetAddress() const { return netAddress_; }
  void SetNetAddress(const std::array<std::uint8_t, 4>& address) { netAddress_ = address; }

  // --- State for callers and diagnostics. ---
  // The open serial port's descriptor, -1 when none is open.
  int ComHandle() const;
  std::int32_t LptBase() const { return lptBase_; }
  // The last error of claiming or releasing the parallel port; kept, never shown.
  const QString& DriverError() const { return driverError_; }
  // Why the last open or send failed.
  const QString& LastError() const { return lastError_; }
  // Family of the open port, None when no port is open.
  TPortFamily OpenFamily() const { return port_ ? family_ : TPortFamily::None; }

 private:
  std::unique_ptr<TPortBackend> MakeBackend(const TPortSetting& setting, const TPortConfig& config);
  QString NetworkHost(const TPortConfig& config) const;
  bool SendBytewise(TPortFamily family, QByteArrayView text);
  bool SendUsb(TPortFamily family, QByteArrayView text);
  bool WriteOpen(TPortFamily family, QByteArrayView bytes);
  bool AskRetry();
  void CloseOpenPort();

  TUserPrompt* prompt_ = nullptr;
  TPortClock* clock_;
  std::function<int()> languageCode_;
  TRegistersFactory registersFactory_;
  std::optional<TPortConfig> config_;

  std::unique_ptr<TPortBackend> port_;
  TPortFamily family_ = TPortFamily::None;
  bool usbAccumulate_ = true;
  QByteArray usbBuffer_;
  TPrintToFile printToFile_;
  TPrintFileWriter printFile_;
  bool printFileHeld_ = false;
  std::array<std::uint8_t, 4> netAddress_{};
  std::optional<int> netRateOverride_;
  int netBytesPerSecond_ = TPortConfig::kDefaultNetBytesPerSecond;  // of the network port last opened
  std::int32_t lptBase_ = 0;
  QString driverError_;
  QString lastError_;
};

// The program-wide transport state and the operations on it.
TPortIO& PortIO();
bool OpenPrinterPort(const TPortSetting& setting);
bool ClosePrinterPort(const TPortSetting& setting);
bool SendCommands(int portKind, QByteArrayView text);
bool SetComWriteTimeouts(int ms);

}  // namespace stikora
