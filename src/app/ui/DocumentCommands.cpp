#include "app/ui/DocumentCommands.h"

#include "document/DataSourceCommands.h"
#include "document/DocumentMessages.h"
#include "document/LabelDocument.h"
#include "document/PrinterChoice.h"
#include "document/ui/DataSourceEditing.h"
#include "document/VariableCommands.h"
#include "labelfile/LabelFile.h"
#include "printing/ui/PrintCommands.h"
#include "printing/ui/PrinterSetCommands.h"

namespace stikora {
namespace {

// Runs an operation that has no answer; the message counts as handled.
template <typename Op>
bool Done(Op&& op) {
  op();
  return true;
}

}  // namespace

bool PerformDocumentCommand(TLabelDocument& doc, int message, int wParam, int lParam) {
  switch (message) {
    // The document itself: zoom, file, view.
    case dmZoomIn: return Done([&] { doc.ZoomIn(); });
    case dmZoomOut: return Done([&] { doc.ZoomOut(); });
    case dmActualSize: return Done([&] { doc.ActualSize(); });
    case dmFitToWindow: return Done([&] { doc.FitToWindow(); });
    case dmRefit: return Done([&] { doc.Refit(); });
    case dmRefreshCommandStates: return Done([&] { doc.RefreshCommandStates(); });
    case dmSave: return doc.Save();
    case dmSaveAs: return doc.SaveAs();
    case dmOverlapMode: return Done([&] { doc.SetOverlapMode(wParam); });
    case dmRepaint: return Done([&] { doc.Repaint(); });
    case dmLoadFromFile: return LoadDocumentFile(doc);
    // Variables: wParam is the tree position of the kind, or the variable's index with the
    // position in lParam.
    case dmAddVariable: return AddVariable(doc, wParam);
    case dmDeleteVariable: return DeleteVariable(doc, wParam, lParam);
    case dmRefreshVariables: return Done([&] { RefreshVariables(doc); });
    case dmRebuildDataTree: return Done([&] { RebuildDataTree(doc); });
    case dmCopiesFieldDisabled: return Done([] { SetCopiesFieldDisabled(true); });
    case dmCopiesFieldEnabled: return Done([] { SetCopiesFieldDisabled(false); });
    // The data source; lParam 1 opens the dialog on its result page.
    case dmEditDataSource: return Done([&] { EditDataSource(doc, lParam == 1); });
    case dmCloseDataSource: return Done([&] { CloseDataSource(doc); });
    case dmDisconnectDataSource: return Done([&] { DisconnectDataSource(doc); });
    case dmResetDataSourceSettings: return Done([&] { ResetDataSourceSettings(doc); });
    // Printing; wParam 1 asks with the print dialog first.
    case dmPrint: return Done([&] { PrintDocument(doc, wParam == 1); });
    case dmPrintOnce: return Done([&] { PrintDocumentOnce(doc); });
    // The printer: settings dialog, model (wParam's low byte), resolution follow-up.
    case dmPrinterSettings: return Done([&] { EditPrinterSettings(doc); });
    case dmSetPrinterModel: return Done([&] { SetPrinterModel(doc, wParam & 0xff); });
    case dmResolutionCheck: return Done([&] { CheckResolution(doc); });
    case dmResolutionNote: return Done([&] { NoteResolution(doc); });
    default: return false;
  }
}

}  // namespace stikora
