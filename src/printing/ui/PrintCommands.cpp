// The document's print commands: the print dialog, then the job with a progress dialog.
#include <QApplication>
#include <QFileDialog>
#include <QProgressDialog>
#include <map>

#include "data/VariableKind.h"
#include "document/LabelDocument.h"
#include "printing/JobPort.h"
#include "printing/PrintContext.h"
#include "printing/PrintJob.h"
#include "printing/PrintStart.h"
#include "printing/ports/PortIO.h"
#include "printing/ui/FormPrint.h"

namespace stikora {
namespace {

// N and M offered again next time, per document window.
std::map<const TLabelDocument*, std::pair<int, int>>& Remembered() {
  static std::map<const TLabelDocument*, std::pair<int, int>> counts;
  return counts;
}

QWidget* DialogParent() { return QApplication::activeWindow(); }

// Runs a job with a progress dialog whose Cancel ends it after the current form; the dialog
// is kept painted between forms.
TPrintOutcome RunWithProgress(TLabelDocument& doc, const std::function<TPrintOutcome(TPrintJobEnv&)>& job) {
  QProgressDialog progress(PrintText("FormPrint", "Progress", "Printing..."),
                           PrintText("All", "quxiao", "Cancel"), 0, 0, DialogParent());
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);
  progress.show();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TPortIOJobPort port(PortIO());
  TPrintJobEnv env{PrintContext(), &port, nullptr, doc.Prompt(), [&progress](const TPrintProgress& p) {
                     progress.setMaximum(p.Total);
                     progress.setValue(std::min(p.Done, p.Total > 0 ? p.Total : p.Done));
                     QApplication::processEvents();
                     return !progress.wasCanceled();
                   }};
  const TPrintOutcome outcome = job(env);
  QApplication::restoreOverrideCursor();
  if (doc.View()) doc.View()->RepaintWorkspace();
  return outcome;
}

bool Print(TLabelDocument& doc, int wParam, int) {
  if (const TPrintRefusal refusal = CheckPrintable(doc); refusal != TPrintRefusal::None) {
    TellRefusal(refusal, doc.Prompt());
    return true;
  }
  TPrintJobParams params;
  const auto [n, m] = Remembered().count(&doc) ? Remembered()[&doc] : std::pair(1, 1);
  params.N = n;
  params.M = m;
  params.SkipRepeatedGraphics = SkipRepeatedGraphicsSetting();
  if (wParam == 1) {
    QStringList fields;
    for (const TDatabaseFieldVar& f : doc.Variables().DatabaseFields) fields << f.FieldName;
    TFormPrint dialog(HasVariables(doc, nullptr), UsesDatabase(doc), fields, DialogParent());
    dialog.SetParams(params);
    if (dialog.exec() != QDialog::Accepted) return true;
    dialog.ReadParams(params);
    Remembered()[&doc] = {params.N, params.M};
    TPrintToFile file;
    if (dialog.SaveToFile()) {
      QFileDialog save(DialogParent(), QString(), QString(), QStringLiteral("Command file (*.txt);;All Files (*)"));
      save.setAcceptMode(QFileDialog::AcceptSave);
      save.setDefaultSuffix(QStringLiteral("txt"));
      // Without a file there is nothing to print to: the job does not start.
      if (save.exec() != QDialog::Accepted || save.selectedFiles().value(0).isEmpty()) return true;
      file.Enabled = file.SaveBoxChecked = true;
      file.FileName = save.selectedFiles().value(0);
    }
    PortIO().SetPrintToFile(file);
    PrintContext().SetPrinterVarCount(0);
  }
  RunWithProgress(doc, [&](TPrintJobEnv& env) { return PrintJob(doc, params, env); });
  return true;
}

const bool kRegistered = [] {
  TLabelDocument::RegisterCommand(dmPrint, Print);
  TLabelDocument::RegisterCommand(dmPrintOnce, [](TLabelDocument& doc, int, int) {
    RunWithProgress(doc, [&](TPrintJobEnv& env) { return PrintOnce(doc, env, SkipRepeatedGraphicsSetting()); });
    return true;
  });
  return true;
}();

}  // namespace
}  // namespace stikora
