#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QList>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace stikora {

// Writes the spool's files durably on a thread of its own, in groups: whatever was handed over
// while the previous group was being synced goes to disk together, with one sync for the data
// and one for each folder, so the cost of a sync is shared by every job accepted meanwhile.
// Files are replaced whole (written to a temporary file, synced, renamed, the folder synced) and
// in the order they were handed over; appended lines and removals keep their place in that order.
class TSpoolCommitter : public QObject {
 public:
  // Called on the committer's own (the creating) thread once the write is on disk, or failed.
  using Done = std::function<void(bool ok, const QString& error)>;

  explicit TSpoolCommitter(QObject* parent = nullptr);
  // Whatever was handed over is written before the committer goes.
  ~TSpoolCommitter() override;

  void Write(const QString& path, const QByteArray& bytes, Done done = {});
  // Replaces several files at once: all are on disk when done is told ok, none when it is not
  // (they are renamed into place in the order given, after every one was written and synced).
  void WriteTogether(const QList<std::pair<QString, QByteArray>>& files, Done done = {});
  // Appends line and a line break to the file (created when missing).
  void Append(const QString& path, const QByteArray& line, Done done = {});
  void Remove(const QStringList& paths);

 private:
  struct TOp {
    QList<std::pair<QString, QByteArray>> Files;  // paths and their bytes
    QStringList RemovePaths;  // a removal when not empty
    bool Appending = false;   // the bytes go at the end of the one file, not in place of it
    Done Finished;
    QString Error;
  };
  void Enqueue(TOp op);
  void Run();
  // Writes and syncs one group; each write's error in its op.
  static void Commit(std::deque<TOp>& group);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<TOp> pending_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace stikora
