#include "printing/CounterReservation.h"

#include <sys/stat.h>

#include <QFile>

#include "data/BoundObjects.h"
#include "document/LabelDocument.h"
#include "labelfile/LabelCounters.h"
#include "labelfile/LabelFileLock.h"
#include "objects/BoundValue.h"

namespace stikora {

TCounterReservation::TStamp TCounterReservation::StampOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return {st.st_dev, st.st_ino, static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

TCounterReservation::TResult TCounterReservation::Reserve(TLabelDocument& document, const QString& path,
                                                          const TPlan& plan, QString* error) {
  active_ = false;
  TLabelFileLock lock;
  switch (lock.Lock(path, error)) {
    case TLabelFileLock::TResult::Locked: break;
    case TLabelFileLock::TResult::NoLocks: return TResult::NoLocks;
    case TLabelFileLock::TResult::CannotOpen: return TResult::Failed;
  }
  std::vector<TCounterVar> inFile;
  if (!ReadFileCounters(path, inFile, error)) return TResult::Failed;
  TakeFileCounters(document, inFile);
  std::vector<TCounterVar> planned = plan();
  // Written even when the job moves no value (a counter stepped every few labels): the new file
  // tells an earlier print that these values are in use, so it gives none of them back.
  if (!WriteFileCounters(path, planned, error)) return TResult::Failed;
  path_ = path;
  reserved_ = std::move(planned);
  written_ = StampOf(path);
  document.SetCountersInFile(reserved_);
  active_ = true;
  return TResult::Reserved;
}

bool TCounterReservation::GiveBack(TLabelDocument& document, QString* note) {
  if (!active_) return false;
  active_ = false;
  TLabelFileLock lock;
  QString why;
  std::vector<TCounterVar>& counters = document.Variables().Counters;
  if (lock.Lock(path_, &why) != TLabelFileLock::TResult::Locked) {
    // The file holds the reserved values: the document goes on from there.
    counters = reserved_;
    if (note) *note = why;
    return false;
  }
  bool given = false;
  if (counters == reserved_) {
    given = true;  // the job used everything it reserved
  } else if (StampOf(path_) == written_) {
    given = WriteFileCounters(path_, counters, &why);
  } else {
    why = QStringLiteral("another print has taken numbers since");
  }
  std::vector<TCounterVar> inFile;
  if (ReadFileCounters(path_, inFile, given ? nullptr : &why)) {
    // The document shows where the file's numbering now stands.
    for (TCounterVar& counter : counters)
      for (const TCounterVar& stored : inFile)
        if (stored.Name == counter.Name) counter.CurrentValue = stored.CurrentValue;
    RefreshBoundObjects(document.ObjectPointers(), document.Variables(), kPlaceholderZeros);
    std::vector<TCounterVar> base = document.CountersInFile();
    for (TCounterVar& seen : base)
      for (const TCounterVar& stored : inFile)
        if (stored.Name == seen.Name) seen.CurrentValue = stored.CurrentValue;
    document.SetCountersInFile(std::move(base));
  }
  if (note) *note = why;
  return given;
}

}  // namespace stikora
