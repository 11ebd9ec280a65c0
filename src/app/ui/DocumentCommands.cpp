#include "app/ui/DocumentCommands.h"

#include <QWidget>

#include "app/PrintOnlyLock.h"
#include "app/ui/FormMain.h"
#include "app/ui/FormPage.h"
#include "app/ui/PrintOnlyCommands.h"
#include "base/ui/Translate.h"
#include "document/ClipboardCommands.h"
#include "document/DataSourceCommands.h"
#include "document/DocumentMessages.h"
#include "document/EditCommands.h"
#include "document/LabelDocument.h"
#include "document/TextFormatCommands.h"
#include "document/UndoCommands.h"

#include "document/PrinterChoice.h"
#include "document/ui/DataSourceEditing.h"
#include "document/ui/VariableEditing.h"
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

// The document's window takes the interface language again, and so do the main window's tool
// bar captions.
void ApplyLanguage(TLabelDocument& doc) {
  if (auto* window = dynamic_cast<QWidget*>(doc.View())) TranslateWindow(window);
  if (auto* main = dynamic_cast<TFormMain*>(doc.Shell())) main->SetToolBarCaptions();
  doc.RefreshCommandStates();
}

}  // namespace

bool PerformDocumentCommand(TLabelDocument& doc, int message, int wParam, int lParam) {
  if (PrintOnlyLock().PrintOnly() && !AllowedWhilePrintOnly(message)) return false;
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
    case dmEditPageSetup: return Done([&] { EditPageSetup(doc); });
    case dmApplyLanguage: return Done([&] { ApplyLanguage(doc); });
    // Editing the selection; lParam 1 of a move comes from the keyboard.
    case dmDeleteSelection: return Done([&] { DeleteSelection(doc); });
    case dmMoveSelection: return Done([&] { MoveSelection(doc, wParam, lParam == 1); });
    case dmAlignSelection: return AlignSelection(doc, wParam);
    case dmEditProperties: return Done([&] { EditProperties(doc); });
    case dmRotateSelection: return RotateSelection(doc, wParam % 360);  // 450 from the menu is a right turn
    case dmCutSelection: return CutSelection(doc);
    case dmCopySelection: return CopySelection(doc);
    case dmPasteClipboard: return PasteClipboard(doc);
    case dmSelectAll: return Done([&] { doc.SelectAll(); });
    case dmRedrawHandles: return Done([&] { RedrawHandles(doc); });
    case dmFontName: return Done([&] { ApplyFontName(doc, doc.Shell() ? doc.Shell()->FontBoxText() : QString()); });
    case dmFontSize: return Done([&] { ApplyFontSize(doc, doc.Shell() ? doc.Shell()->FontSizeText() : QString()); });
    // Undo and redo; the revert handlers take the newest undo record with lParam 1, else the
    // newest redo record.
    case dmUndo: return UndoLastAction(doc);
    case dmRedo: return RedoLastAction(doc);
    case dmRevertCreation: return Done([&] { RevertCreation(doc, lParam == 1); });
    case dmRevertDeletion: return Done([&] { RevertDeletion(doc, lParam == 1); });
    case dmRevertProperties: return Done([&] { RevertProperties(doc, lParam == 1); });
    case dmRevertRotation: return Done([&] { RevertRotation(doc, lParam == 1); });
    case dmRevertMove: return Done([&] { RevertMove(doc, lParam == 1); });
    // Variables: wParam is the tree position of the kind, or the variable's index with the
    // position in lParam.
    case dmAddVariable: return AddVariable(doc, wParam);
    case dmEditVariable: return Done([&] { EditVariable(dynamic_cast<QWidget*>(doc.View()), doc, wParam, lParam); });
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
