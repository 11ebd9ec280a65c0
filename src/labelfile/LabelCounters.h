#pragma once

// The counters of a label file as every process on the machine shares them. Prints take their
// numbers from the file under its lock (TLabelFileLock) and write back what they will use
// before they send anything; the designer's save keeps what such prints moved meanwhile.
#include <QString>
#include <vector>

#include "data/VariableRecords.h"

namespace stikora {

class TLabelDocument;

// The counters the file holds now, read afresh. False with *error.
bool ReadFileCounters(const QString& path, std::vector<TCounterVar>& counters, QString* error);
// Sets the current value of each of the file's counters to that of the counter of the same
// name in `values` (others stay), and replaces the file, synced with its folder, leaving the
// rest of it as it was. False with *error (the file then is as it was).
bool WriteFileCounters(const QString& path, const std::vector<TCounterVar>& values, QString* error);

// Takes the file's current values into the document's counters of the same names, except where
// the document changed a counter's value itself since it last read or wrote the file (the
// user's own setting wins). True when a value changed.
bool TakeFileCounters(TLabelDocument& document, const std::vector<TCounterVar>& inFile);

// The designer's save. Saving over the document's own file takes, under the file's lock, the
// counters moved by prints elsewhere since the document read it (TakeFileCounters), so a save
// never sets a counter back to numbers another print has used.
bool SaveKeepingCounters(TLabelDocument& document, const QString& path, QString* error);

}  // namespace stikora
