#include "printing/ui/PrinterSetCommands.h"

#include <QApplication>

#include "document/LabelDocument.h"
#include "document/PrinterChoice.h"
#include "document/ProgramDefaults.h"
#include "printing/PrinterSetRules.h"
#include "printing/ports/PortIO.h"
#include "printing/ui/FormPrinterSet.h"

namespace stikora {

void EditPrinterSettings(TLabelDocument& doc) {
  NoteResolution(doc);
  // Only the dialog's copy is prefilled: the label changes when, and only when, OK is pressed.
  TPrinterChoice choice = PrinterChoiceOf(doc);
  if (!DialogKeepsModel(choice.Model)) choice.Setting.ApplyDefaults();
  TFormPrinterSet dialog(doc.Prompt(), QApplication::activeWindow());
  dialog.SetChoice(choice);
  if (dialog.exec() == QDialog::Accepted) ApplyPrinterChoice(doc, dialog.Choice());
}

void RunMaintenanceCommand(TMaintenanceCommand command, TUserPrompt* prompt) {
  SendMaintenanceCommand(command, PortIO(), ProgramDefaults().Setting, prompt);
}

}  // namespace stikora
