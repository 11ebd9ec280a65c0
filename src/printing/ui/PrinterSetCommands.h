#pragma once

#include "printing/Maintenance.h"

namespace stikora {

class TLabelDocument;
class TUserPrompt;

// The printer settings command: a document whose model the dialog does not edit first gets
// the default model and setting; the dialog opens on the document's choice, and the document
// takes the choice when the dialog is confirmed.
void EditPrinterSettings(TLabelDocument& doc);

// A maintenance command of the main window, sent with the program-wide current setting.
void RunMaintenanceCommand(TMaintenanceCommand command, TUserPrompt* prompt);

}  // namespace stikora
