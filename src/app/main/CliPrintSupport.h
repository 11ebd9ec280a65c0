#pragma once

#include <QString>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/main/CliOptions.h"
#include "data/VariableRecords.h"

namespace stikora {

class TDataFileRows;
class TLabelDocument;
struct TPrintProgress;

// A message of stikora-cli on standard error.
inline void CliSay(const QString& text) { std::fprintf(stderr, "stikora-cli: %s\n", text.toLocal8Bit().constData()); }

// --data: opens the file, checks that it has every field the label needs (and the quantity
// field), and reads it once, telling each bad row and leaving it out or stopping as
// --on-bad-row says. 0 when the rows are ready, else the exit code (the reason told).
int OpenPrintData(const TCliOptions& opts, const TLabelDocument& document, std::unique_ptr<TDataFileRows>& rows);

// The counters of a label after a print.
struct TCounterSave {
  bool Changed = false;  // some counter moved
  bool Saved = false;    // the label file holds them (taken before the print, given back after)
};
// "Counter1 = 0004, Counter2 = B"
QString CounterValues(const std::vector<TCounterVar>& counters);

// Progress of print and send: a line per form on stderr, or with --json a JSON object per form
// on standard output.
class TCliProgress {
 public:
  explicit TCliProgress(bool json) : json_(json) {}
  // After each form of a print; bytes sent so far.
  void PrintForm(const TPrintProgress& progress, long long bytes) const;
  // After each form of a send.
  void SendForm(int form, int forms, long long bytes, long long total) const;
  // The last line: how the job ended, and for a print what became of the counters.
  void Finish(const QString& outcome, bool ok, long long labels, long long bytes, const TCounterSave* counters,
              const std::vector<TCounterVar>* values) const;

 private:
  bool json_;
};

}  // namespace stikora
