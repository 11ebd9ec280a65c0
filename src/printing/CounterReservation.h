#pragma once

#include <QString>
#include <functional>
#include <sys/types.h>
#include <vector>

#include "data/VariableRecords.h"

namespace stikora {

class TLabelDocument;

// The numbers one print takes from its label file, so that prints of one label on this machine
// (the designer, stikora-cli, the print service, any number of processes) never print the same
// counter value twice. Under the file's lock the counters are read afresh, the whole job is
// planned from them, and the values it will leave are written back before anything is sent;
// after the job the values it did not use are given back, unless another print has taken
// numbers (or anything else has written the file) since.
class TCounterReservation {
 public:
  enum class TResult {
    Reserved,
    NoLocks,  // the file system does not lock files: the job must not print counters
    Failed,   // the file could not be read or written: nothing may be sent
  };
  // Given the document with the file's counters, the counters after the whole job.
  using TPlan = std::function<std::vector<TCounterVar>()>;

  // Takes the file's counters into the document (keeping values the document set itself, see
  // TakeFileCounters) and reserves what plan says the job will use. *error tells why not.
  TResult Reserve(TLabelDocument& document, const QString& path, const TPlan& plan, QString* error);
  bool Active() const { return active_; }
  // After the job, with the document's counters where the job left them: gives back the
  // unused numbers when the file is still as this reservation wrote it. The document's
  // counters then show the file's values (the next numbers). True when the file holds the
  // document's values; *note says what became of them.
  bool GiveBack(TLabelDocument& document, QString* note);

 private:
  // What identifies the file this reservation wrote.
  struct TStamp {
    dev_t Device = 0;
    ino_t Inode = 0;
    long long ModifiedNs = 0;
    bool operator==(const TStamp&) const = default;
  };
  static TStamp StampOf(const QString& path);

  QString path_;
  std::vector<TCounterVar> reserved_;
  TStamp written_;
  bool active_ = false;
};

}  // namespace stikora
