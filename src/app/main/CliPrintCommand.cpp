/*
 * Prints one label from the command line, from loading it to the exit code. RunPrint loads the
 * document, settles the port and the record source, reserves the counters, then runs the job with
 * a callback that reports each form and decides whether to go on. The port layer and the print
 * context are shared by the whole program, so what is set on them for the job, the prompt and the
 * counting port, is taken off again afterwards. Counters are reserved before the first byte is
 * sent and settled after the job, however it ended.
 */
#include "app/main/CliPrintCommand.h"

#include "app/main/CliPrintSupport.h"
#include "database/DataFileRows.h"
#include "database/DocumentDataSource.h"
#include "document/LabelDocument.h"
#include "labelfile/LabelFile.h"
#include "printing/CommandField.h"
#include "printing/CommandPort.h"
#include "printing/CounterReservation.h"
#include "printing/DataFileJobRecords.h"
#include "printing/DocumentJobRecords.h"
#include "printing/JobPort.h"
#include "printing/PrintContext.h"
#include "printing/PrintJob.h"
#include "printing/PrintStart.h"
#include "printing/ports/PortIO.h"
#include "printing/ports/PortTarget.h"

#include <csignal>

namespace stikora {
namespace {

// Set by SIGTERM: the job ends after the form it is sending, as a cancel from the dialog does.
volatile std::sig_atomic_t stopAsked = 0;

// The words go to stderr and also into the "outcome" of the last JSON line, so a change here
// reaches programs that read that line.
const char* OutcomeText(TPrintOutcome outcome) {
  switch (outcome) {
    case TPrintOutcome::Printed: return "printed";
    case TPrintOutcome::Nothing: return "nothing to print (-n 0)";
    case TPrintOutcome::PortFailed: return "the port could not be opened";
    case TPrintOutcome::SpoolerFailed: return "the spooler document could not be started";
    case TPrintOutcome::SendFailed: return "print failed";
    case TPrintOutcome::TooFewRecords: return "too few records from the start record on";
    case TPrintOutcome::PastLastRecord: return "the last record was reached";
    case TPrintOutcome::Cancelled: return "cancelled";
  }
  return "?";
}

// The port named on the command line replaces the label's own; false (told) when it names none.
bool UsePortTarget(const TCliOptions& opts, TLabelDocument& document, TPortIO& io) {
  if (opts.portTarget.isEmpty()) return true;
  QString error;
  const std::optional<TPortTarget> target = ParsePortTarget(opts.portTarget, TPortConfig::Load(), &error);
  if (!target) {
    CliSay(error);
    return false;
  }
  io.SetConfig(target->Config);
  io.SetPrintToFile(target->File);
  // Only the port kind is replaced in a copy of the label's setting; the rest of the printer
  // setting stays the label's own.
  TPrinterSetting setting = document.PrinterSetting();
  setting.SetPortKind(target->Setting.PortKind);
  document.SetPrinterSetting(setting);
  return true;
}

// With the label's own data source, the copies can only come from one of its fields.
bool QuantityFieldReady(const TCliOptions& opts, const TDocumentDataSource& source) {
  // With --data the field is looked for in the file instead, by OpenPrintData.
  if (opts.quantityField.isEmpty() || !opts.dataFile.isEmpty()) return true;
  if (!source.IsOpen()) {
    CliSay(QStringLiteral("--quantity-field needs the label's data source, which is not open"));
    return false;
  }
  if (!source.HasField(opts.quantityField)) {
    CliSay(QStringLiteral("the label's data source has no field %1").arg(opts.quantityField));
    return false;
  }
  return true;
}

// Naming a quantity field sets two members together: the field itself and the switch that disables
// the copies field.
TPrintJobParams ParamsOf(const TCliOptions& opts) {
  TPrintJobParams params;
  params.S = opts.startRecord;
  params.N = opts.labels;
  params.M = opts.copies;
  params.RecordStyle = opts.recordStyle;
  params.SelectedRecords = opts.selectedRecords;
  params.CounterEveryLabel = opts.counterEveryLabel ? 99 : 0;
  params.CopiesFieldDisabled = !opts.quantityField.isEmpty();
  params.QuantityField = opts.quantityField;
  // Repeated graphics are skipped only if the command line does not ask for every download and the
  // program's setting allows skipping.
  params.SkipRepeatedGraphics = !opts.downloadEveryLabel && SkipRepeatedGraphicsSetting();
  return params;
}

// Takes the job's counter values from the label file, reserving them there. 0 when the job may
// go on, else the exit code (the reason told).
int ReserveCounters(const TCliOptions& opts, TLabelDocument& document, const TPrintJobParams& params,
                    TJobRecords* records, TCounterReservation& reservation) {
  // Returning 0 here leaves the reservation unused, which FinishCounters notices through Active().
  if (opts.noSave || opts.exportForm || !JobPrintsCounters(document, params, records)) return 0;
  QString why;
  // Handed over as a function, so the plan is worked out from the document as it stands when
  // Reserve calls it, not as it is now.
  const auto plan = [&] { return PlannedCounters(document, params, PrintContext(), records); };
  switch (reservation.Reserve(document, opts.labelFile, plan, &why)) {
    case TCounterReservation::TResult::Reserved: return 0;
    // A file system without locks gives 2, since trying again would not help; a failed reservation
    // falls through to 4, which tells the caller that a later try may work.
    case TCounterReservation::TResult::NoLocks: CliSay(why); return 2;
    case TCounterReservation::TResult::Failed: break;
  }
  CliSay(QStringLiteral("the counters could not be taken from the label file, so nothing was sent: %1").arg(why));
  return 4;
}

// After the job: the unused numbers given back, and where the counters now stand told.
TCounterSave FinishCounters(const TCliOptions& opts, TLabelDocument& document, const std::vector<TCounterVar>& start,
                            TCounterReservation& reservation) {
  TCounterSave result;
  // Compared before GiveBack gets the document, so it tells whether the job itself moved a
  // counter.
  result.Changed = document.Variables().Counters != start;
  if (reservation.Active()) {
    QString note;
    reservation.GiveBack(document, &note);
    result.Saved = true;
    const QString values = CounterValues(document.Variables().Counters);
    CliSay(note.isEmpty() ? QStringLiteral("counters written back to %1: %2").arg(opts.labelFile, values)
                          : QStringLiteral("counters written back to %1: %2 (%3; the numbers this print took and "
                                           "did not use stay unused)")
                                .arg(opts.labelFile, values, note));
  } else if (result.Changed && opts.noSave) {
    CliSay(QStringLiteral("counters not written back (--no-save): %1").arg(CounterValues(document.Variables().Counters)));
  }
  return result;
}

}  // namespace

// Everything that can refuse the job with code 2 or 4 comes before the ports are swapped and the
// prompt is set; from there on there is no early return, so the clean-up below is always reached.
int RunPrint(const TCliOptions& opts, TUserPrompt& prompt, const std::function<bool()>& keepGoing) {
  TLabelDocument document(nullptr, nullptr, &prompt);
  const bool fromFile = !opts.dataFile.isEmpty();
  // Rows from a file: the label's own source stays closed and untouched.
  const TLoadResult loaded =
      LoadFromFile(document, opts.labelFile, fromFile ? TSourceOnLoad::LeaveClosed : TSourceOnLoad::Reopen);
  if (!loaded.ok()) {
    CliSay(loaded.message);
    return 2;
  }
  if (const TPrintRefusal refusal = CheckPrintable(document); refusal != TPrintRefusal::None) {
    TellRefusal(refusal, &prompt);
    return 2;
  }
  TPortIO& io = PortIO();
  if (!UsePortTarget(opts, document, io)) return 2;
  io.SetNetBytesPerSecond(opts.netRate);
  TDocumentDataSource& source = document.DataSource();
  if (!QuantityFieldReady(opts, source)) return 2;

  // Declared before records, which is built on *rows: locals are destroyed in reverse order, so
  // the rows outlive it. Without a data file or an open source, records stays null and the job
  // runs without any.
  std::unique_ptr<TDataFileRows> rows;
  std::unique_ptr<TJobRecords> records;
  if (fromFile) {
    if (const int code = OpenPrintData(opts, document, rows); code != 0) return code;
    records = std::make_unique<TDataFileJobRecords>(*rows);
  } else if (source.IsOpen()) {
    records = std::make_unique<TDocumentJobRecords>(source);
  }

  const TPrintJobParams params = ParamsOf(opts);
  TCounterReservation reservation;
  if (const int code = ReserveCounters(opts, document, params, records.get(), reservation); code != 0) return code;
  // Copied after the reservation and before the job, so that FinishCounters measures only what the
  // job changed.
  const std::vector<TCounterVar> start = document.Variables().Counters;
  TPrintContext& ctx = PrintContext();
  // The context is not created here but shared, so a count left by an earlier job in the same
  // process must not carry over.
  ctx.SetPrinterVarCount(0);
  TCommandPort& programPort = ctx.Port();
  // Wraps the context's port to count the bytes for the progress lines. It is a local, so the
  // context must get programPort back before this function returns.
  TCountingCommandPort counted(programPort);
  ctx.SetPort(counted);
  io.SetPrompt(&prompt);
  TPortIOJobPort port(io);
  const TCliProgress progress(opts.json);
  long long labels = 0;
  // The handler only sets a flag, which is about all a signal handler may do; the callback below
  // looks at it after each form.
  std::signal(SIGTERM, [](int) { stopAsked = 1; });
  // The progress line must go out before keepGoing is asked: in print-worker that call waits for
  // the "go" which answers this very line, so the other order would leave both sides waiting. The
  // form just sent is counted even when the job ends here. An empty keepGoing is not called, as
  // that would throw.
  TPrintJobEnv env{ctx, &port, records.get(), &prompt, [&](const TPrintProgress& p) {
                     labels = p.Labels;
                     progress.PrintForm(p, counted.Bytes());
                     return stopAsked == 0 && (!keepGoing || keepGoing());
                   }};
  // ExportToPrinter gets no params, so the record range, copies and quantity field play no part in
  // an export; progress and stopping work the same through env.
  const TPrintOutcome outcome = opts.exportForm ? ExportToPrinter(document, env) : PrintJob(document, params, env);
  // The prompt belongs to the caller, while the port layer lives on after this call.
  io.SetPrompt(nullptr);
  ctx.SetPort(programPort);
  CliSay(QString::fromLatin1(OutcomeText(outcome)));
  // The value that stopped the job is said last, where a watching program looks for the reason.
  if (const std::optional<TFieldRefusal>& refusal = ctx.FieldRefusal())
    CliSay(FieldRefusalText(*refusal));
  else if ((outcome == TPrintOutcome::SendFailed || outcome == TPrintOutcome::PortFailed) && !io.LastError().isEmpty())
    CliSay(io.LastError());

  // Runs for failed and cancelled jobs too, so a reservation is settled whatever the outcome.
  const TCounterSave counters = FinishCounters(opts, document, start, reservation);
  // Nothing to print counts as success: -n 0 gives exit code 0 and "ok" true.
  const int code = outcome == TPrintOutcome::Printed || outcome == TPrintOutcome::Nothing ? 0 : 1;
  progress.Finish(QString::fromLatin1(OutcomeText(outcome)), code == 0, labels, counted.Bytes(), &counters,
                  &document.Variables().Counters);
  return code;
}

}  // namespace stikora
