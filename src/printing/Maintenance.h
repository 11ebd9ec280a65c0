#pragma once

#include <QByteArray>
#include <QString>

namespace stikora {

class TPortIO;
class TUserPrompt;
struct TPrinterSetting;

// The short device commands sent outside a print job.
enum class TMaintenanceCommand { SelfTest, ResetSettings, CheckPaper, Calibrate };

// The bytes of the command: STX and its letters, no line end.
QByteArray MaintenanceBytes(TMaintenanceCommand command);
// The message shown when the command could not be sent.
QString MaintenanceFailureText(TMaintenanceCommand command);

// Sends the command to the printer of `setting` as a job of its own: opens the port ("Port
// open error" when that fails, and the send is tried anyway), sends the bytes at once (USB
// output flushed; a raw spooler document on the driver port), closes the port and tells the
// failure text when the send failed. A print-to-file choice does not apply: the command is
// for the printer. The retry question of serial and parallel ports goes to `prompt` when the
// port layer has none. True when the bytes were sent.
bool SendMaintenanceCommand(TMaintenanceCommand command, TPortIO& io, const TPrinterSetting& setting,
                            TUserPrompt* prompt);

}  // namespace stikora
