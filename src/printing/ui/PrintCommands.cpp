// The document's print commands: the print dialog, then the job with a progress dialog.
#include "printing/ui/PrintCommands.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <map>

#include "base/Messages.h"
#include "base/UserPrompt.h"
#include "data/VariableKind.h"
#include "database/DocumentDataSource.h"
#include "database/ui/ShowDatabaseForm.h"
#include "document/DataSourceCommands.h"
#include "document/LabelDocument.h"
#include "document/SettingsFile.h"
#include "document/VariableCommands.h"
#include "printing/CounterReservation.h"
#include "printing/DocumentJobRecords.h"
#include "printing/JobPort.h"
#include "printing/ports/PortIO.h"
#include "printing/PrintContext.h"
#include "printing/PrintJob.h"
#include "printing/PrintStart.h"
#include "printing/ui/FormPrint.h"

namespace stikora {
namespace {

// What the dialog offers again next time, per document window.
struct TRemembered {
  int N = 1;
  int M = 1;
  QString QuantityField;
};

std::map<std::uint64_t, TRemembered>& Remembered() {
  static std::map<std::uint64_t, TRemembered> remembered;
  return remembered;
}

QWidget* DialogParent() { return QApplication::activeWindow(); }

QStringList CounterValues(const TLabelDocument& doc) {
  QStringList values;
  for (const TCounterVar& counter : doc.Variables().Counters) values << counter.CurrentValue;
  return values;
}

// Takes the job's counter values from the label file and reserves them there (a label never
// saved has no file and keeps its counters itself). False, with the user told, when the job
// must not print.
bool ReserveCounters(TLabelDocument& doc, const TPrintJobParams& params, TJobRecords* records,
                     TCounterReservation& reservation) {
  if (doc.Untitled() || !QFileInfo::exists(doc.FilePath()) || !JobPrintsCounters(doc, params, records)) return true;
  QString why;
  const auto plan = [&] { return PlannedCounters(doc, params, PrintContext(), records); };
  if (reservation.Reserve(doc, doc.FilePath(), plan, &why) == TCounterReservation::TResult::Reserved) return true;
  if (doc.Prompt()) doc.Prompt()->Tell(Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("error")), why,
                                       TUserPrompt::Icon::Warning);
  return false;
}

// Runs a job with a progress dialog whose Cancel ends it after the current form; the dialog
// is kept painted between forms.
TPrintOutcome RunWithProgress(TLabelDocument& doc, TJobRecords* records, TCounterReservation& reservation,
                              const std::function<TPrintOutcome(TPrintJobEnv&)>& job) {
  QProgressDialog progress(Msg(QStringLiteral("PrintFormInside"), QStringLiteral("message3"), QStringLiteral("正在打印...")),
                           Msg(QStringLiteral("PrintFormInside"), QStringLiteral("message4"), QStringLiteral("取消")), 0,
                           0, DialogParent());
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);
  progress.show();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TPortIOJobPort port(PortIO());
  // The port asks its retry question (and tells a missing USB printer) through the document's
  // prompt for as long as the job runs.
  TUserPrompt* const portPrompt = PortIO().Prompt();
  PortIO().SetPrompt(doc.Prompt());
  TPrintJobEnv env{PrintContext(), &port, records, doc.Prompt(), [&progress](const TPrintProgress& p) {
                     progress.setMaximum(p.Total);
                     progress.setValue(std::min(p.Done, p.Total > 0 ? p.Total : p.Done));
                     QApplication::processEvents();
                     return !progress.wasCanceled();
                   }};
  const QStringList countersBefore = CounterValues(doc);
  const TPrintOutcome outcome = job(env);
  PortIO().SetPrompt(portPrompt);
  if (reservation.Active()) {
    reservation.GiveBack(doc, nullptr);
    // Counters the file does not hold yet (added since it was saved) moved only here.
    if (doc.Variables().Counters != doc.CountersInFile()) doc.SetModified(true);
  } else if (CounterValues(doc) != countersBefore) {
    // Without a label file to hold them, the label keeps where its counters stand: it is left
    // to be saved, or the next print would repeat the numbers.
    doc.SetModified(true);
  }
  // The job moved the query: the stored position, the bound objects and the navigator follow.
  if (records) {
    MoveToRecord(doc, doc.DataSource().RecordNumber());
    doc.RefreshCommandStates();
  }
  QApplication::restoreOverrideCursor();
  if (doc.View()) doc.View()->RepaintWorkspace();
  return outcome;
}

// The record chooser over the document's records, opened from the print dialog.
std::optional<TRecordChoice> ChooseRecords(const TLabelDocument& doc, QWidget* parent) {
  TShowDatabaseForm form(doc.DataSource(), parent);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  RecordChoice() = form.Choice();
  return form.Choice();
}

// Shows the print dialog with the defaults and takes its answer into params and the
// program-wide settings; false when the user cancelled.
bool AskForJob(TLabelDocument& doc, TJobRecords* records, TPrintJobParams& params) {
  QStringList fields;
  for (const TDatabaseFieldVar& f : doc.Variables().DatabaseFields) fields << f.FieldName;
  const bool usesDatabase = UsesDatabase(doc);
  TFormPrint dialog(HasVariables(doc, records), usesDatabase, fields, DialogParent());
  if (usesDatabase && records) {
    // Positions chosen on another query (another label, or this one's before it changed) do not apply.
    if (RecordChoice().QuerySerial == doc.DataSource().QuerySerial()) dialog.SetRecordChoice(RecordChoice());
    dialog.SetRecordChooser([&doc, &dialog] { return ChooseRecords(doc, &dialog); });
  }
  dialog.SetParams(params);
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.ReadParams(params);
  Remembered()[doc.Serial()] = {params.N, params.M, params.QuantityField};
  ProgramSettingsHeader().CounterPerLabel = static_cast<std::uint8_t>(params.CounterEveryLabel == 99 ? 99 : 0);
  SetCopiesFieldDisabled(params.CopiesFieldDisabled);
  TPrintToFile file;
  if (dialog.SaveToFile()) {
    QFileDialog save(DialogParent(), QString(), QString(), QStringLiteral("Command file (*.txt);;All Files (*)"));
    save.setAcceptMode(QFileDialog::AcceptSave);
    save.setDefaultSuffix(QStringLiteral("txt"));
    // Without a file there is nothing to print to: the job does not start.
    if (save.exec() != QDialog::Accepted || save.selectedFiles().value(0).isEmpty()) return false;
    file.Enabled = file.SaveBoxChecked = true;
    file.FileName = save.selectedFiles().value(0);
  }
  PortIO().SetPrintToFile(file);
  PrintContext().SetPrinterVarCount(0);
  return true;
}

}  // namespace

void PrintDocument(TLabelDocument& doc, bool askFirst) {
  if (const TPrintRefusal refusal = CheckPrintable(doc); refusal != TPrintRefusal::None) {
    TellRefusal(refusal, doc.Prompt());
    return;
  }
  TDocumentJobRecords documentRecords(doc.DataSource());
  TJobRecords* records = doc.DataSource().IsOpen() ? &documentRecords : nullptr;
  const TRemembered remembered = Remembered().count(doc.Serial()) ? Remembered()[doc.Serial()] : TRemembered();
  TPrintJobParams params;
  params.N = remembered.N;
  params.M = remembered.M;
  // A label with database fields starts at the record the designer shows.
  if (records && UsesDatabase(doc)) params.S = std::max(doc.DataSource().RecordNumber(), 1);
  params.CounterEveryLabel = ProgramSettingsHeader().CounterPerLabel == 99 ? 99 : 0;
  params.QuantityField = remembered.QuantityField;
  params.CopiesFieldDisabled = CopiesFieldDisabled() && !params.QuantityField.isEmpty();
  params.SkipRepeatedGraphics = SkipRepeatedGraphicsSetting();
  if (askFirst && !AskForJob(doc, records, params)) return;
  TCounterReservation reservation;
  if (!ReserveCounters(doc, params, records, reservation)) return;
  RunWithProgress(doc, records, reservation, [&](TPrintJobEnv& env) { return PrintJob(doc, params, env); });
}

void PrintDocumentOnce(TLabelDocument& doc) {
  // One label of the quantity loop moves no counter.
  TCounterReservation none;
  RunWithProgress(doc, nullptr, none,
                  [&](TPrintJobEnv& env) { return PrintOnce(doc, env, SkipRepeatedGraphicsSetting()); });
}

}  // namespace stikora
