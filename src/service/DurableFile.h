#pragma once

#include <QByteArray>
#include <QString>

namespace stikora {

// Replaces path with bytes so that after a crash either the old or the new content is there,
// and the new content is on disk when this returns: a temporary file is written, synced and
// renamed over path, then the folder is synced. False with *error set on failure.
bool WriteDurably(const QString& path, const QByteArray& bytes, QString* error);

// The steps of such a write, for callers that sync many files at once.
// Creates path with bytes, not synced; the open descriptor, or -1 with *error.
int WriteUnsynced(const QByteArray& path, const QByteArray& bytes, QString* error);
// Appends bytes to path (created when missing), not synced; the open descriptor, or -1.
int AppendUnsynced(const QByteArray& path, const QByteArray& bytes, QString* error);
// Renames temp over target (temp removed when it fails).
bool RenameOver(const QByteArray& temp, const QByteArray& target, QString* error);
// Puts the folder's entries (renames, new and removed files) on disk.
bool SyncFolder(const QByteArray& folder, QString* error);

// A file that lines are appended to and synced one at a time (the progress of a job).
class TAppendLog {
 public:
  TAppendLog() = default;
  TAppendLog(const TAppendLog&) = delete;
  TAppendLog& operator=(const TAppendLog&) = delete;
  ~TAppendLog();

  bool Open(const QString& path, QString* error);
  // Appends line and a line break and waits until they are on disk.
  bool Append(const QByteArray& line, QString* error);
  void Close();

 private:
  int fd_ = -1;
};

}  // namespace stikora
