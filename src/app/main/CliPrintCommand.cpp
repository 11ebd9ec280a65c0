#include "app/main/CliPrintCommand.h"

#include <cstdio>

#include "database/DocumentDataSource.h"
#include "document/LabelDocument.h"
#include "labelfile/LabelFile.h"
#include "printing/DocumentJobRecords.h"
#include "printing/JobPort.h"
#include "printing/PrintContext.h"
#include "printing/PrintJob.h"
#include "printing/PrintStart.h"
#include "printing/ports/PortIO.h"
#include "printing/ports/PortTarget.h"

namespace stikora {
namespace {

void Say(const QString& text) { std::fprintf(stderr, "stikora-cli: %s\n", text.toLocal8Bit().constData()); }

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

}  // namespace

int RunPrint(const TCliOptions& opts, TUserPrompt& prompt) {
  TLabelDocument document(nullptr, nullptr, &prompt);
  const TLoadResult loaded = LoadFromFile(document, opts.labelFile);
  if (!loaded.ok()) {
    Say(loaded.message);
    return 2;
  }
  if (const TPrintRefusal refusal = CheckPrintable(document); refusal != TPrintRefusal::None) {
    TellRefusal(refusal, &prompt);
    return 2;
  }

  TPortIO& io = PortIO();
  io.SetPrompt(&prompt);
  if (!opts.portTarget.isEmpty()) {
    QString error;
    const std::optional<TPortTarget> target = ParsePortTarget(opts.portTarget, TPortConfig::Load(), &error);
    if (!target) {
      Say(error);
      return 2;
    }
    io.SetConfig(target->Config);
    io.SetPrintToFile(target->File);
    TPrinterSetting setting = document.PrinterSetting();
    setting.SetPortKind(target->Setting.PortKind);
    document.SetPrinterSetting(setting);
  }

  TPrintJobParams params;
  params.S = opts.startRecord;
  params.N = opts.labels;
  params.M = opts.copies;
  params.RecordStyle = opts.recordStyle;
  params.SelectedRecords = opts.selectedRecords;
  params.CounterEveryLabel = opts.counterEveryLabel ? 99 : 0;
  params.CopiesFieldDisabled = !opts.quantityField.isEmpty();
  params.QuantityField = opts.quantityField;
  params.SkipRepeatedGraphics = !opts.downloadEveryLabel && SkipRepeatedGraphicsSetting();
  TDocumentDataSource& source = document.DataSource();
  if (params.CopiesFieldDisabled) {
    // The copies can only come from a field of the label's open data source.
    if (!source.IsOpen()) {
      Say(QStringLiteral("--quantity-field needs the label's data source, which is not open"));
      return 2;
    }
    if (!source.HasField(params.QuantityField)) {
      Say(QStringLiteral("the label's data source has no field %1").arg(params.QuantityField));
      return 2;
    }
  }
  TDocumentJobRecords records(source);

  TPrintContext& ctx = PrintContext();
  ctx.SetPrinterVarCount(0);
  TPortIOJobPort port(io);
  TPrintJobEnv env{ctx, &port, source.IsOpen() ? &records : nullptr, &prompt, [](const TPrintProgress& p) {
                     if (p.Total > 0)
                       std::fprintf(stderr, "stikora-cli: sent %d of %d\n", p.Done, p.Total);
                     else
                       std::fprintf(stderr, "stikora-cli: sent %d\n", p.Done);
                     return true;
                   }};
  const TPrintOutcome outcome = opts.exportForm ? ExportToPrinter(document, env) : PrintJob(document, params, env);
  io.SetPrompt(nullptr);
  Say(QString::fromLatin1(OutcomeText(outcome)));
  if ((outcome == TPrintOutcome::SendFailed || outcome == TPrintOutcome::PortFailed) && !io.LastError().isEmpty()) Say(io.LastError());
  return outcome == TPrintOutcome::Printed || outcome == TPrintOutcome::Nothing ? 0 : 1;
}

}  // namespace stikora
