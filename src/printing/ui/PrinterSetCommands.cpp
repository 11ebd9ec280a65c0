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
  if (!DialogKeepsModel(doc.PrinterModel())) {
    doc.SetPrinterModel(kDefaultDialogModel);
    TPrinterSetting setting = doc.PrinterSetting();
    setting.ApplyDefaults();
    doc.SetPrinterSetting(setting);
  }
  TFormPrinterSet dialog(doc.Prompt(), QApplication::activeWindow());
  dialog.SetChoice(PrinterChoiceOf(doc));
  if (dialog.exec() == QDialog::Accepted) ApplyPrinterChoice(doc, dialog.Choice());
}

void RunMaintenanceCommand(TMaintenanceCommand command, TUserPrompt* prompt) {
  SendMaintenanceCommand(command, PortIO(), ProgramDefaults().Setting, prompt);
}

}  // namespace stikora
