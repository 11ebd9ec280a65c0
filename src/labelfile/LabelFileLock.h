#pragma once

#include <QString>

namespace stikora {

// An exclusive lock of one label file, held by every process on this machine that takes or
// writes back the label's counters (the designer, stikora-cli, the print service's workers).
//
// The lock is flock(2), which belongs to the open file description: reading the same file
// through another descriptor while it is held (as loading a label does) does not drop it, where
// a process-wide fcntl lock would be lost at the first close. Saving replaces a label file by a
// rename, so a lock taken on a file that has meanwhile been replaced is let go and taken again
// on the file the name now stands for.
class TLabelFileLock {
 public:
  enum class TResult {
    Locked,
    NoLocks,     // the file system does not lock files (*error says so)
    CannotOpen,  // the file cannot be opened (*error)
  };

  TLabelFileLock() = default;
  TLabelFileLock(const TLabelFileLock&) = delete;
  TLabelFileLock& operator=(const TLabelFileLock&) = delete;
  ~TLabelFileLock() { Unlock(); }

  // Waits for the lock of path.
  TResult Lock(const QString& path, QString* error);
  void Unlock();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace stikora
