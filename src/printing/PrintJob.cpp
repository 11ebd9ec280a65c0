#include "printing/PrintJob.h"

#include <algorithm>
#include <utility>

#include "base/Messages.h"
#include "base/UserPrompt.h"
#include "data/BoundObjects.h"
#include "data/CounterText.h"
#include "data/VariableKind.h"
#include "document/LabelDocument.h"
#include "objects/BoundValue.h"
#include "printing/CommandField.h"
#include "printing/CommandPort.h"
#include "printing/HeldFormPort.h"
#include "printing/JobPort.h"
#include "printing/JobRecords.h"
#include "printing/JobSetup.h"
#include "printing/LabelEncoder.h"
#include "printing/LabelGrid.h"
#include "printing/ports/PortSetting.h"
#include "printing/PrintContext.h"
#include "printing/PrinterUnits.h"
#include "printing/RenderMemo.h"

namespace stikora {

bool HasVariables(const TLabelDocument& document, const TJobRecords* records) {
  for (const TOAControl* o : document.ObjectPointers()) {
    if (o->ObjStyle() != osText && o->ObjStyle() != osBarCode) continue;
    if (o->VarName().isEmpty() || o->VarType() == vkFixed) continue;
    const bool emptyDataSet = !records || !records->IsOpen() || records->RecordCount() == 0;
    return !(o->VarType() == vkDatabaseField && emptyDataSet);
  }
  return false;
}

bool UsesDatabase(const TLabelDocument& document) { return !UsedDatabaseFields(document).isEmpty(); }

QStringList UsedDatabaseFields(const TLabelDocument& document) {
  const TVariableTables& tables = document.Variables();
  const std::vector<TBinding> bindings = BindingsOf(document.ObjectPointers());
  QStringList names;
  for (int i = 1; i <= tables.Count(vkDatabaseField); ++i)
    if (tables.IsVariableUsed(vkDatabaseField, i, bindings)) names << tables.DatabaseFields[i - 1].FieldName;
  return names;
}

namespace {

// One running job: the loops and the steps they share. A form reaches the port only once it is
// whole (THeldFormPort), so a form that fails while it is built sends nothing of itself.
class TJobRun {
 public:
  // A planning run walks the loops over the records and steps the counters as the job would,
  // with everything that goes to the port, the screen or the user left out.
  TJobRun(TLabelDocument& doc, const TPrintJobParams& params, TPrintJobEnv& env, bool planning = false)
      : doc_(doc),
        params_(params),
        env_(env),
        setting_(doc.PrinterSetting()),
        page_(doc.PageSetup()),
        dpi_(SettingDpi(setting_)),
        columns_(std::max<int>(page_.Columns, 1)),
        rows_(std::max<int>(page_.Rows, 1)),
        records_(env.Records),
        savedFields_(doc.Variables().Fields),
        countersAtStart_(doc.Variables().Counters),
        countersAtLastForm_(countersAtStart_),
        outerPort_(env.Ctx.Port()),
        heldPort_(outerPort_),
        planning_(planning) {
    if (records_) doc_.Variables().Fields = records_;
    if (planning_) return;
    // A job that is only checked sends nothing, so there is nothing to hold.
    if (!env_.Ctx.CheckOnly()) env_.Ctx.SetPort(heldPort_);
    env_.Ctx.SetLastError(QString());
    env_.Ctx.SetFieldRefusal(std::nullopt);
    env_.Ctx.SetRememberGraphics(params.SkipRepeatedGraphics);
    env_.Ctx.Renderings().SetEnabled(true);
    env_.Ctx.Port().BeginJob();
  }
  ~TJobRun() {
    doc_.Variables().Fields = savedFields_;
    if (planning_) return;
    EndOutput();
    if (!env_.Ctx.CheckOnly()) env_.Ctx.SetPort(outerPort_);
    env_.Ctx.Renderings().SetEnabled(false);
    env_.Ctx.SetRememberGraphics(false);
    doc_.SetBottomClearance(0);
  }

  TPrintOutcome QuantityLoop(int n, int m);
  TPrintOutcome PerLabelLoop(int s, int n, int m);
  TPrintOutcome PerRecordLoop(int s, int n);
  // A job refused before it started: a value found by checking the job cannot be sent.
  TPrintOutcome Refuse(const TFieldRefusal& refusal);

 private:
  int PerPage() const { return columns_ * rows_; }
  int PortKind() const { return setting_.PortKind(); }
  bool QueryOpen() const { return records_ && records_->IsOpen(); }
  bool PastEnd() const { return usesDatabase_ && QueryOpen() && records_->Eof(); }

  // Opens the port and, on the driver port, the spooler document.
  TPrintOutcome Open();
  // Writes out what the command port kept back, ends the spooler document and closes the port.
  // False when the kept output could not be written.
  bool Close();
  bool EndOutput();
  // The end of a job that went through: the port closed, and the print error instead of the
  // outcome when the last of the output could not be written.
  TPrintOutcome Finish(TPrintOutcome outcome);
  // The print error: port closed, counters back to the last form sent, message.
  TPrintOutcome SendError();
  // The print error text with what the port said.
  void TellPortFault(const QString& details);
  QString LabelsSentText() const;
  TPrintOutcome Message(const QString& key, const QString& fallback, TPrintOutcome outcome);
  // A box that says the job failed or stopped short, titled in the interface language.
  void TellFailure(const QString& text, TUserPrompt::Icon icon);
  TPrintOutcome PastLastRecord();
  // Reports a form sent; Cancelled when the user asked to stop.
  bool Report();
  // A form with this many labels (copies counted) reached the port: the counters as they stand
  // now are those of the labels sent.
  void FormSent(int labels);

  bool Header() { return planning_ || SendJobHeader(env_.Ctx, doc_); }
  // The graphics download pass. A checked job renders only its first label's graphics: the
  // pictures carry no value into a command, the names they go under are the same on every label.
  bool Downloads() {
    if (planning_ || (env_.Ctx.CheckOnly() && downloadsChecked_)) return true;
    downloadsChecked_ = true;
    return DownloadGraphics(env_.Ctx, doc_);
  }
  bool Backup() { return planning_ || SendBackupOn(env_.Ctx, setting_); }
  bool Objects(int r, int c) {
    return planning_ ||
           EncodeLabelObjects(env_.Ctx, doc_, LabelOffsetX(page_, dpi_, c), LabelOffsetY(page_, dpi_, r));
  }
  bool FormEnd(int quantity) { return planning_ || SendFormEnd(env_.Ctx, doc_, quantity); }
  // Bound objects shown again with the current values; a plan shows nothing.
  void RefreshObjects() {
    if (!planning_) RefreshBoundObjects(doc_.ObjectPointers(), doc_.Variables(), kPlaceholderNull);
  }

  // Labels 1..total of variable content, copies of each; every label downloaded and encoded
  // afresh, the record and counters advanced after it.
  TPrintOutcome VariableRun(int total, int copies);
  TPrintOutcome VariableLabel(int r, int c, int label, int copies);
  // The record move and counter steps after a label.
  TPrintOutcome Advance(int label, int copies);
  void MoveRecord();
  void GoToRecord(int number);
  void StepCounters(int count, bool usedOnly);
  TPrintOutcome FinishVariableJob(TPrintOutcome outcome);

  TLabelDocument& doc_;
  const TPrintJobParams& params_;
  TPrintJobEnv& env_;
  const TPrinterSetting setting_;
  const TPageSetup page_;
  const int dpi_;
  const int columns_;
  const int rows_;
  TJobRecords* records_;
  const TFieldSource* savedFields_;
  bool usesDatabase_ = false;
  bool portOpen_ = false;
  bool documentOpen_ = false;
  bool outputHeld_ = true;
  bool downloadsChecked_ = false;
  int start_ = 1;
  int recordsDone_ = 0;  // labels that had all their copies
  int labelsDone_ = 0;
  size_t nextSelected_ = 1;
  TPrintProgress progress_;
  // Labels in forms that reached the port, and the counters after the last of them: a job that
  // fails gives back the counter steps of the labels it did not send.
  int labelsSent_ = 0;
  const std::vector<TCounterVar> countersAtStart_;
  std::vector<TCounterVar> countersAtLastForm_;
  TCommandPort& outerPort_;
  THeldFormPort heldPort_;
  const bool planning_;
};

TPrintOutcome TJobRun::Open() {
  if (env_.Port) {
    if (!env_.Port->Open(setting_)) {
      Close();
      TellPortFault(env_.Ctx.Port().LastError());
      return TPrintOutcome::PortFailed;
    }
    portOpen_ = true;
    if (PortFamilyOf(PortKind()) == TPortFamily::Driver) {
      if (!env_.Port->StartDocument()) {
        Close();
        return TPrintOutcome::SpoolerFailed;
      }
      documentOpen_ = true;
    }
  }
  return TPrintOutcome::Printed;
}

bool TJobRun::EndOutput() {
  if (!outputHeld_ || planning_) return true;
  outputHeld_ = false;
  return env_.Ctx.Port().EndJob();
}

bool TJobRun::Close() {
  bool written = EndOutput();
  // The spooler says here whether it took the document and can print it.
  if (env_.Port && documentOpen_ && !env_.Port->EndDocument()) written = false;
  documentOpen_ = false;
  if (env_.Port && portOpen_) env_.Port->Close(setting_);
  portOpen_ = false;
  // Output kept back to the end (the file, the spooler document) that did not go through
  // takes every label of the job with it.
  if (!written) {
    labelsSent_ = 0;
    countersAtLastForm_ = countersAtStart_;
  }
  return written;
}

TPrintOutcome TJobRun::Finish(TPrintOutcome outcome) { return Close() ? outcome : SendError(); }

TPrintOutcome TJobRun::Message(const QString& key, const QString& fallback, TPrintOutcome outcome) {
  Close();
  TellFailure(Msg(QStringLiteral("ChildFormInside"), key, fallback), TUserPrompt::Icon::Warning);
  return outcome;
}

void TJobRun::TellFailure(const QString& text, TUserPrompt::Icon icon) {
  if (env_.Prompt) env_.Prompt->Tell(ErrorCaption(), text, icon);
}

TPrintOutcome TJobRun::SendError() {
  Close();
  doc_.Variables().Counters = countersAtLastForm_;
  RefreshObjects();
  // A form that could not be built says why; a failed send says what the port reported and
  // how many labels went out before it.
  if (std::optional<TFieldRefusal>& refusal = env_.Ctx.FieldRefusal()) {
    if (usesDatabase_ && QueryOpen() && refusal->Record == 0) refusal->Record = records_->RecordNumber();
    TellFailure(FieldRefusalText(*refusal) + u'\n' + LabelsSentText(), TUserPrompt::Icon::Error);
  } else if (const QString why = env_.Ctx.LastError(); !why.isEmpty()) {
    TellFailure(why, TUserPrompt::Icon::Error);
  } else {
    TellPortFault(env_.Ctx.Port().LastError() + u'\n' + LabelsSentText());
  }
  return TPrintOutcome::SendFailed;
}

QString TJobRun::LabelsSentText() const {
  return Msg(QStringLiteral("ChildFormInside"), QStringLiteral("message12"), QStringLiteral("Labels sent before the fault: %1."))
      .arg(labelsSent_);
}

TPrintOutcome TJobRun::Refuse(const TFieldRefusal& refusal) {
  env_.Ctx.SetFieldRefusal(refusal);
  return SendError();
}

void TJobRun::TellPortFault(const QString& details) {
  const QString text = Msg(QStringLiteral("ChildFormInside"), QStringLiteral("message7"),
                           QStringLiteral("Printing failed: the printer port could not be opened or written."));
  TellFailure(details.trimmed().isEmpty() ? text : text + u'\n' + details.trimmed(), TUserPrompt::Icon::Error);
}

TPrintOutcome TJobRun::PastLastRecord() {
  const TPrintOutcome out = Message(QStringLiteral("message9"), QStringLiteral("error"), TPrintOutcome::PastLastRecord);
  RefreshObjects();
  return out;
}

bool TJobRun::Report() {
  ++progress_.Forms;
  if (!env_.Progress) return true;
  return env_.Progress(progress_);
}

void TJobRun::FormSent(int labels) {
  labelsSent_ += labels;
  countersAtLastForm_ = doc_.Variables().Counters;
}

TPrintOutcome TJobRun::QuantityLoop(int n, int m) {
  const long long total = static_cast<long long>(n) * m;
  const TLabelRun run = TLabelRun::Of(total, columns_, rows_);
  progress_.Total = run.Pages > 0 ? 1 + (run.Rest > 0) : 1;
  if (const TPrintOutcome opened = Open(); opened != TPrintOutcome::Printed) return opened;
  if (!Downloads()) return SendError();
  if (!planning_ && env_.Ctx.ExportToPrinter() && doc_.Objects().Count() > 0 && !SendStoreFormStart(env_.Ctx, PortKind()))
    return SendError();
  if (run.Pages >= 1) {
    if (!Header()) return SendError();
    for (int r = 1; r <= rows_; ++r)
      for (int c = 1; c <= columns_; ++c) {
        if (run.Rest == 0 && c == columns_ && !Backup()) return SendError();
        if (!Objects(r, c)) return SendError();
      }
    if (!FormEnd(run.Pages)) return SendError();
    FormSent(run.Pages * PerPage());
    ++progress_.Done;
    progress_.Labels = static_cast<long long>(run.Pages) * PerPage();
    if (!Report()) return Finish(TPrintOutcome::Cancelled);
  }
  if (run.Rest > 0) {
    if (!Header()) return SendError();
    for (int r = 1; r <= run.FullRows; ++r)
      for (int c = 1; c <= columns_; ++c)
        if (!Objects(r, c)) return SendError();
    for (int c = 1; c <= run.Last; ++c) {
      if (c == run.Last && !Backup()) return SendError();
      if (!Objects(run.FullRows + 1, c)) return SendError();
    }
    if (!FormEnd(1)) return SendError();
    FormSent(run.Rest);
    ++progress_.Done;
    progress_.Labels += run.Rest;
    Report();
  }
  return Finish(TPrintOutcome::Printed);
}

TPrintOutcome TJobRun::PerLabelLoop(int s, int n, int m) {
  start_ = s;
  usesDatabase_ = UsesDatabase(doc_);
  if (QueryOpen()) GoToRecord(s);
  progress_.Total = static_cast<int>(std::min<long long>(static_cast<long long>(n) * m, 0x7fffffff));
  if (const TPrintOutcome opened = Open(); opened != TPrintOutcome::Printed) return opened;
  // Only records taken in order run out after S; the first record or a chosen list does not
  // depend on how many records follow S.
  if (usesDatabase_ && QueryOpen() && params_.RecordStyle == 0 && records_->RecordCount() - s < n - 1)
    return Message(QStringLiteral("message8"), QStringLiteral("error"), TPrintOutcome::TooFewRecords);
  const TPrintOutcome out = VariableRun(progress_.Total, m);
  if (out == TPrintOutcome::Printed || out == TPrintOutcome::Cancelled) return FinishVariableJob(out);
  return out;
}

TPrintOutcome TJobRun::PerRecordLoop(int s, int n) {
  start_ = s;
  // The copies come from the query, so it moves on after each record even when no object
  // shows a field.
  usesDatabase_ = QueryOpen();
  if (QueryOpen()) {
    records_->First();
    // Counters reach the state they would have had after the skipped records.
    for (int j = 1; j <= s - 1; ++j) {
      records_->Next();
      StepCounters(j, false);
    }
  }
  progress_.Total = n;
  if (const TPrintOutcome opened = Open(); opened != TPrintOutcome::Printed) return opened;
  for (int i = 1; i <= n; ++i) {
    if (PastEnd()) return PastLastRecord();
    bool isNumber = false;
    const int q = records_ ? records_->FieldText(params_.QuantityField).trimmed().toInt(&isNumber) : 0;
    if (!isNumber || q <= 0) {
      // Nothing to print for this record; the next one follows.
      if (QueryOpen()) MoveRecord();
    } else if (const TPrintOutcome out = VariableRun(q, q); out != TPrintOutcome::Printed) {
      if (out == TPrintOutcome::Cancelled) return FinishVariableJob(out);
      return out;
    }
    progress_.Done = i;
    if (!Report()) return FinishVariableJob(TPrintOutcome::Cancelled);
  }
  return FinishVariableJob(TPrintOutcome::Printed);
}

TPrintOutcome TJobRun::VariableRun(int total, int copies) {
  const TLabelRun run = TLabelRun::Of(total, columns_, rows_);
  const int perPage = PerPage();
  const bool countsLabels = !params_.CopiesFieldDisabled;
  auto formDone = [&] {
    FormSent(labelsDone_ - labelsSent_);
    if (countsLabels) progress_.Done = labelsDone_;
    return Report();
  };
  for (int k = 1; k <= run.Pages; ++k) {
    if (PastEnd()) return PastLastRecord();
    if (!Header()) return SendError();
    if (k == run.Pages && run.Rest == 0 && !Backup()) return SendError();
    for (int r = 1; r <= rows_; ++r)
      for (int c = 1; c <= columns_; ++c)
        if (const TPrintOutcome out = VariableLabel(r, c, (k - 1) * perPage + (r - 1) * columns_ + c, copies);
            out != TPrintOutcome::Printed)
          return out;
    if (!FormEnd(1)) return SendError();
    if (!formDone()) return TPrintOutcome::Cancelled;
  }
  if (run.Rest > 0) {
    if (PastEnd()) return PastLastRecord();
    if (!Header()) return SendError();
    const int base = run.Pages * perPage;
    for (int r = 1; r <= run.FullRows + 1; ++r) {
      const int inRow = r <= run.FullRows ? columns_ : run.Last;
      for (int c = 1; c <= inRow; ++c) {
        if (c == inRow && !Backup()) return SendError();
        if (const TPrintOutcome out = VariableLabel(r, c, base + (r - 1) * columns_ + c, copies);
            out != TPrintOutcome::Printed)
          return out;
      }
    }
    if (!FormEnd(1)) return SendError();
    if (!formDone()) return TPrintOutcome::Cancelled;
  }
  return TPrintOutcome::Printed;
}

TPrintOutcome TJobRun::VariableLabel(int r, int c, int label, int copies) {
  if (!Downloads()) return SendError();
  if (!Objects(r, c)) return SendError();
  ++labelsDone_;
  progress_.Labels = labelsDone_;
  progress_.Record = QueryOpen() ? records_->RecordNumber() : 0;
  return Advance(label, copies);
}

TPrintOutcome TJobRun::Advance(int label, int copies) {
  const bool everyLabel = params_.CounterEveryLabel == 99;
  if (label % copies == 0) {
    if (usesDatabase_ && QueryOpen()) {
      if (records_->Eof()) return PastLastRecord();
      MoveRecord();
    }
    ++recordsDone_;
    if (!everyLabel) StepCounters(recordsDone_ + start_ - 1, true);
  }
  if (everyLabel) StepCounters(labelsDone_ + start_ - 1, true);
  return TPrintOutcome::Printed;
}

void TJobRun::MoveRecord() {
  switch (params_.RecordStyle) {
    case 1:
      records_->First();
      break;
    case 2:
      GoToRecord(nextSelected_ < params_.SelectedRecords.size() ? params_.SelectedRecords[nextSelected_]
                                                                : records_->RecordCount() + 1);
      ++nextSelected_;
      break;
    default:
      records_->Next();
  }
}

void TJobRun::GoToRecord(int number) {
  records_->First();
  for (int i = 1; i < number && !records_->Eof(); ++i) records_->Next();
}

void TJobRun::StepCounters(int count, bool usedOnly) {
  TVariableTables& tables = doc_.Variables();
  const std::vector<TBinding> bindings = usedOnly ? BindingsOf(doc_.ObjectPointers()) : std::vector<TBinding>();
  for (int i = 0; i < static_cast<int>(tables.Counters.size()); ++i) {
    if (usedOnly && !tables.IsVariableUsed(vkCounter, i + 1, bindings)) continue;
    TCounterVar& counter = tables.Counters[i];
    // A damaged every-N value of 0 or less counts every label.
    const int every = std::max(counter.EveryN, 1);
    if (count % every == 0) AdvanceCounter(counter);
  }
}

TPrintOutcome TJobRun::FinishVariableJob(TPrintOutcome outcome) {
  if (usesDatabase_ && QueryOpen()) records_->First();
  const TPrintOutcome out = Finish(outcome);
  RefreshObjects();
  return out;
}

// The loop that prints labels of variable content.
TPrintOutcome VariableLoop(TJobRun& run, const TLabelDocument& document, const TPrintJobParams& params) {
  if (!params.CopiesFieldDisabled) {
    if (document.OfflinePrint() == 1) return run.PerLabelLoop(params.S, 1, 1);
    return run.PerLabelLoop(std::max(params.S, 1), params.N, std::max(params.M, 1));
  }
  return run.PerRecordLoop(std::max(params.S, 1), params.N);
}

using TLoop = std::function<TPrintOutcome(TJobRun&)>;

// Runs the whole job with nothing sent, so that a value no command can carry stops the job
// before the port is opened, whichever record or counter step brings it. The counters, the
// printer variable numbering and the export flag are put back.
std::optional<TFieldRefusal> CheckValues(TLabelDocument& document, const TPrintJobParams& params, TPrintJobEnv& env,
                                         const TLoop& loop) {
  TPrintContext& ctx = env.Ctx;
  const std::vector<TCounterVar> counters = document.Variables().Counters;
  const int printerVarCount = ctx.PrinterVarCount();
  const bool exporting = ctx.ExportToPrinter();
  ctx.SetCheckOnly(true);
  TPrintJobEnv check{ctx, nullptr, env.Records, nullptr, {}};
  {
    TJobRun run(document, params, check);
    loop(run);
  }
  std::optional<TFieldRefusal> refusal = ctx.FieldRefusal();
  ctx.SetCheckOnly(false);
  ctx.SetFieldRefusal(std::nullopt);
  ctx.SetLastError(QString());
  ctx.SetPrinterVarCount(printerVarCount);
  ctx.SetExportToPrinter(exporting);
  document.Variables().Counters = counters;
  return refusal;
}

// The job checked, then run.
TPrintOutcome CheckedRun(TLabelDocument& document, const TPrintJobParams& params, TPrintJobEnv& env, const TLoop& loop) {
  const std::optional<TFieldRefusal> refusal = CheckValues(document, params, env, loop);
  TJobRun run(document, params, env);
  if (refusal) return run.Refuse(*refusal);
  return loop(run);
}

}  // namespace

TPrintOutcome PrintJob(TLabelDocument& document, const TPrintJobParams& params, TPrintJobEnv& env) {
  if (params.N <= 0) return TPrintOutcome::Nothing;
  const bool variable = HasVariables(document, env.Records);
  return CheckedRun(document, params, env, [&](TJobRun& run) {
    return variable ? VariableLoop(run, document, params) : run.QuantityLoop(params.N, std::max(params.M, 1));
  });
}

bool JobPrintsCounters(const TLabelDocument& document, const TPrintJobParams& params, const TJobRecords* records) {
  if (params.N <= 0 || !HasVariables(document, records)) return false;
  const TVariableTables& tables = document.Variables();
  const std::vector<TBinding> bindings = BindingsOf(document.ObjectPointers());
  for (int i = 1; i <= tables.Count(vkCounter); ++i)
    if (tables.IsVariableUsed(vkCounter, i, bindings)) return true;
  // The per-record loop steps every counter over the records it skips.
  return params.CopiesFieldDisabled && params.S > 1 && tables.Count(vkCounter) > 0;
}

std::vector<TCounterVar> PlannedCounters(TLabelDocument& document, const TPrintJobParams& params, TPrintContext& ctx,
                                         TJobRecords* records) {
  const std::vector<TCounterVar> before = document.Variables().Counters;
  // The quantity loop moves no counter.
  if (params.N <= 0 || !HasVariables(document, records)) return before;
  TPrintJobEnv env{ctx, nullptr, records, nullptr, {}};
  {
    TJobRun plan(document, params, env, true);
    VariableLoop(plan, document, params);
  }
  return std::exchange(document.Variables().Counters, before);
}

TPrintOutcome PrintOnce(TLabelDocument& document, TPrintJobEnv& env, bool skipRepeatedGraphics) {
  TPrintJobParams params;
  params.SkipRepeatedGraphics = skipRepeatedGraphics;
  return CheckedRun(document, params, env, [](TJobRun& run) { return run.QuantityLoop(1, 1); });
}

TPrintOutcome ExportToPrinter(TLabelDocument& document, TPrintJobEnv& env) {
  const TExportScope exporting(env.Ctx);
  return PrintOnce(document, env);
}

}  // namespace stikora
