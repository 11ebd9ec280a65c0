#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "data/VariableRecords.h"

namespace stikora {

class TJobPort;
class TJobRecords;
class TLabelDocument;
class TPrintContext;
class TUserPrompt;

// What the print dialog decided.
struct TPrintJobParams {
  int S = 1;  // start label: 1-based record number
  int N = 1;  // labels (records)
  int M = 1;  // copies of each label
  // 99: counters step after every label, whatever M is; otherwise after each label's copies.
  int CounterEveryLabel = 0;
  // 0 all records in order, 1 the first record only, 2 the selected records.
  int RecordStyle = 0;
  std::vector<int> SelectedRecords;  // 1-based, in print order (RecordStyle 2)
  // The copies come from a database field (the per-record quantity loop).
  bool CopiesFieldDisabled = false;
  QString QuantityField;
  // A graphic already stored under its name with the same bytes in this job is not sent
  // again; off sends every download of every label.
  bool SkipRepeatedGraphics = true;
};

// How far a job got.
struct TPrintProgress {
  int Done = 0;   // labels (or records in the per-record quantity loop) sent
  int Total = 0;  // what the job will send; 0 when not known in advance
  int Forms = 0;  // forms sent
  long long Labels = 0;  // labels the forms sent will print, copies included
  int Record = 0;        // record of the last label sent; 0 without records
};

enum class TPrintOutcome {
  Printed,
  Nothing,         // N was 0
  PortFailed,      // the port could not be opened
  SpoolerFailed,   // the driver port's document or page could not be started
  SendFailed,      // a send failed or a form could not be built
  TooFewRecords,   // fewer records from S on than N labels need
  PastLastRecord,  // the query ran out while records were still needed
  Cancelled,       // stopped after a form by the progress callback
};

// The collaborators of a job.
struct TPrintJobEnv {
  TPrintContext& Ctx;
  // Opened and closed around the job; null when the context's port needs no opening.
  TJobPort* Port = nullptr;
  // The document's query; null when it has none.
  TJobRecords* Records = nullptr;
  // Shows the job's error messages; null shows nothing.
  TUserPrompt* Prompt = nullptr;
  // Called after every form; returning false ends the job there (port closed).
  std::function<bool(const TPrintProgress&)> Progress;
};

// True when the first text or barcode with a variable (in list order) is not a database field
// on an empty data set.
bool HasVariables(const TLabelDocument& document, const TJobRecords* records);
// True when any database-field variable of the document is in use.
bool UsesDatabase(const TLabelDocument& document);
// The field names of the database-field variables in use, in table order.
QStringList UsedDatabaseFields(const TLabelDocument& document);

// The print job: the quantity loop for labels without variable content, the per-label loop
// (a single form in offline print mode), or the per-record quantity loop when the copies come
// from a database field. The document's bottom clearance is 0 afterwards.
TPrintOutcome PrintJob(TLabelDocument& document, const TPrintJobParams& params, TPrintJobEnv& env);
// Whether the job prints counter values, which then must be taken from the label file (used
// counters in a job with variable content).
bool JobPrintsCounters(const TLabelDocument& document, const TPrintJobParams& params, const TJobRecords* records);
// The counters as the whole job would leave them, found by walking its loops over the records
// without sending or showing anything; the document's counters are left as they were.
std::vector<TCounterVar> PlannedCounters(TLabelDocument& document, const TPrintJobParams& params, TPrintContext& ctx,
                                         TJobRecords* records);
// One label without the dialog: the quantity loop with N = M = 1, variables or not.
TPrintOutcome PrintOnce(TLabelDocument& document, TPrintJobEnv& env, bool skipRepeatedGraphics = true);
// "Export to printer": the label stored in the printer as a form.
TPrintOutcome ExportToPrinter(TLabelDocument& document, TPrintJobEnv& env);

}  // namespace stikora
