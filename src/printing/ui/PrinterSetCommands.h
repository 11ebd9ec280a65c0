#pragma once

#include "printing/Maintenance.h"

namespace stikora {

class TLabelDocument;
class TUserPrompt;

// The printer settings command: the dialog opens on the document's choice (for a model whose
// setting the dialog does not edit, with the default setting in place of the label's), and the
// document takes the dialog's choice only when it is confirmed.
void EditPrinterSettings(TLabelDocument& doc);

// A maintenance command of the main window, sent with the program-wide current setting.
void RunMaintenanceCommand(TMaintenanceCommand command, TUserPrompt* prompt);

}  // namespace stikora
