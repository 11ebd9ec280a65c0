/*
 * Sends one short device command as a job of its own, outside any label form.
 * SendMaintenanceCommand borrows the port layer for the whole exchange through TPortLoan, which
 * puts the prompt and the print-to-file choice back on every way out. The command table supplies
 * both the bytes and the failure text.
 */
#include "printing/Maintenance.h"

#include "base/Messages.h"
#include "base/UserPrompt.h"
#include "document/PrinterSettingRecord.h"
#include "printing/JobPort.h"
#include "printing/ports/PortIO.h"

namespace stikora {
namespace {

constexpr char kStx = 2;

struct TCommandText {
  TMaintenanceCommand command;
  const char* letters;
  const char* failure;
};
// CheckPaper and Calibrate send the same letters and differ only in the message shown on failure.
constexpr TCommandText kCommands[] = {
    {TMaintenanceCommand::SelfTest, "Z", "Self test page command error"},
    {TMaintenanceCommand::ResetSettings, "Kr", "Reset settings command error"},
    {TMaintenanceCommand::CheckPaper, "JC", "Check paper command error"},
    {TMaintenanceCommand::Calibrate, "JC", "Calibrate the Label command error"},
};

const TCommandText& TextOf(TMaintenanceCommand command) {
  for (const TCommandText& c : kCommands)
    if (c.command == command) return c;
  return kCommands[0];
}

void Tell(TUserPrompt* prompt, const QString& text) {
  if (prompt) prompt->Tell(Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("Information")), text);
}

// Lends the port layer a prompt and a print-to-file choice for one command and takes its own
// back afterwards.
class TPortLoan {
 public:
  // The old prompt and file choice are saved before anything is replaced. A prompt the port layer
  // already has stays in use, and the given one only fills a gap.
  TPortLoan(TPortIO& io, TUserPrompt* prompt) : io_(io), prompt_(io.Prompt()), file_(io.PrintToFile()) {
    if (!prompt_) io_.SetPrompt(prompt);
    io_.SetPrintToFile(TPrintToFile());
  }
  ~TPortLoan() {
    io_.SetPrompt(prompt_);
    io_.SetPrintToFile(file_);
  }
  TPortLoan(const TPortLoan&) = delete;
  TPortLoan& operator=(const TPortLoan&) = delete;

 private:
  TPortIO& io_;
  TUserPrompt* prompt_;
  TPrintToFile file_;
};

}  // namespace

QByteArray MaintenanceBytes(TMaintenanceCommand command) { return QByteArray(1, kStx) + TextOf(command).letters; }

QString MaintenanceFailureText(TMaintenanceCommand command) { return QString::fromLatin1(TextOf(command).failure); }

bool SendMaintenanceCommand(TMaintenanceCommand command, TPortIO& io, const TPrinterSetting& setting,
                            TUserPrompt* prompt) {
  TPortLoan loan(io, prompt);
  const TPortSetting port = PortSettingOf(setting);
  const bool driver = PortFamilyOf(port.PortKind) == TPortFamily::Driver;
  const bool opened = io.OpenPrinterPort(port);
  if (!opened) Tell(prompt, QStringLiteral("Port open error"));
  const bool started = opened && driver && io.StartDriverDocument(QStringLiteral("Document"));
  // Accumulation is off for this one send so that the command does not wait in the USB buffer; it
  // is switched on again below, whatever its state was before.
  io.SetUsbAccumulate(false);
  bool sent = io.SendCommands(port.PortKind, MaintenanceBytes(command));
  // The call stands on the left of && so that a started document is ended even when the send
  // failed.
  if (started) sent = io.EndDriverDocument() && sent;
  io.ClosePrinterPort(port);
  // Whatever happened, these bytes must not go out with the next form.
  io.ClearUsbBuffer();
  io.SetUsbAccumulate(true);
  if (!sent) Tell(prompt, MaintenanceFailureText(command));
  return opened && sent;
}

}  // namespace stikora
