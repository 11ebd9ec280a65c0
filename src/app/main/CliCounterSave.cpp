// stikora-cli print: the counters a print moved, written back into the label file.
#include "app/main/CliPrintSupport.h"
#include "document/LabelDocument.h"
#include "labelfile/LabelFile.h"

namespace stikora {

QString CounterValues(const std::vector<TCounterVar>& counters) {
  QStringList parts;
  for (const TCounterVar& c : counters) parts << QStringLiteral("%1 = %2").arg(c.Name, c.CurrentValue);
  return parts.join(QStringLiteral(", "));
}

namespace {

bool SameCounters(const std::vector<TCounterVar>& a, const std::vector<TCounterVar>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].Name != b[i].Name) return false;
  return true;
}

bool Write(const QString& path, const std::vector<TCounterVar>& before, const std::vector<TCounterVar>& after,
           QString* error) {
  // The file read afresh: what the print changed in the label (bound values shown, the
  // position of its data source) stays out of it; only the counters move.
  TLabelDocument fresh(nullptr, nullptr, nullptr);
  const TLoadResult loaded = LoadFromFile(fresh, path, TSourceOnLoad::LeaveClosed);
  if (!loaded.ok()) return *error = loaded.message, false;
  std::vector<TCounterVar>& counters = fresh.Variables().Counters;
  if (!SameCounters(counters, before)) return *error = QStringLiteral("the label file was changed while printing"), false;
  for (size_t i = 0; i < counters.size(); ++i) counters[i].CurrentValue = after[i].CurrentValue;
  return SaveToFile(fresh, path, error);
}

}  // namespace

TCounterSave WriteBackCounters(const QString& path, const std::vector<TCounterVar>& before,
                               const std::vector<TCounterVar>& after, bool noSave) {
  TCounterSave result;
  result.Changed = before != after;
  if (!result.Changed) return result;
  if (noSave) {
    CliSay(QStringLiteral("counters not written back (--no-save): %1").arg(CounterValues(after)));
    return result;
  }
  result.Saved = Write(path, before, after, &result.Error);
  if (result.Saved)
    CliSay(QStringLiteral("counters written back to %1: %2").arg(path, CounterValues(after)));
  else
    CliSay(QStringLiteral("the counters could not be written back to %1 (%2); set them by hand before the next "
                          "print: %3")
               .arg(path, result.Error, CounterValues(after)));
  return result;
}

}  // namespace stikora
