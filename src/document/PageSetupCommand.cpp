/*
 * Copies a confirmed page setup into both the document and the program defaults, then repaints;
 * without a choice, only the modified mark and the refresh of command states and status bar take
 * place.
 */
#include "document/PageSetupCommand.h"

#include "document/LabelDocument.h"
#include "document/ProgramDefaults.h"

namespace stikora {

void ApplyPageSetup(TLabelDocument& doc, const std::optional<TPageSetupChoice>& choice) {
  if (choice) {
    doc.SetPageSetup(choice->Page);
    if (choice->FitZoom) {
      doc.SetZoom(*choice->FitZoom);
      doc.SetFitZoom(*choice->FitZoom);
      doc.SetFitMode(1);
    }
    TProgramDefaults& defaults = ProgramDefaults();
    defaults.Page = choice->Page;
    defaults.OfflinePrint = choice->OfflinePrint ? 1 : 0;
    doc.SetOfflinePrint(defaults.OfflinePrint);
    doc.Repaint();
  }
  doc.SetModified(true);
  doc.RefreshCommandStates();
  doc.RefreshStatusBar();
}

}  // namespace stikora
