#include "service/SpoolCommitter.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <cstring>

#include "service/DurableFile.h"

namespace stikora {
namespace {

struct TOpenWrite {
  int Fd = -1;
  QByteArray Temp;
  QByteArray Target;
};

// Puts the written files' data on disk. One file is synced alone; for more, one sync of their
// file system costs about what a single file does, where a sync per file would cost each.
bool SyncData(const std::vector<TOpenWrite*>& files, QString* error) {
  if (files.size() == 1) {
    if (::fsync(files.front()->Fd) == 0) return true;
  } else if (::syncfs(files.front()->Fd) == 0) {
    return true;
  }
  if (error) *error = QStringLiteral("cannot sync the spool: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
  return false;
}

}  // namespace

TSpoolCommitter::TSpoolCommitter(QObject* parent) : QObject(parent), thread_([this] { Run(); }) {}

TSpoolCommitter::~TSpoolCommitter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void TSpoolCommitter::Write(const QString& path, const QByteArray& bytes, Done done) {
  Enqueue({{{path, bytes}}, {}, false, std::move(done), {}});
}

void TSpoolCommitter::WriteTogether(const QList<std::pair<QString, QByteArray>>& files, Done done) {
  Enqueue({files, {}, false, std::move(done), {}});
}

void TSpoolCommitter::Remove(const QStringList& paths) { Enqueue({{}, paths, false, {}, {}}); }

void TSpoolCommitter::Append(const QString& path, const QByteArray& line, Done done) {
  Enqueue({{{path, line + '\n'}}, {}, true, std::move(done), {}});
}

void TSpoolCommitter::Enqueue(TOp op) {
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(op));
  }
  wake_.notify_one();
}

void TSpoolCommitter::Run() {
  for (;;) {
    std::deque<TOp> group;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
      if (pending_.empty()) return;
      group.swap(pending_);
    }
    Commit(group);
    std::deque<TOp> told;
    for (TOp& op : group)
      if (op.Finished) told.push_back(std::move(op));
    if (told.empty()) continue;
    QMetaObject::invokeMethod(
        this,
        [told = std::move(told)] {
          for (const TOp& op : told) op.Finished(op.Error.isEmpty(), op.Error);
        },
        Qt::QueuedConnection);
  }
}

void TSpoolCommitter::Commit(std::deque<TOp>& group) {
  // Every file of the group is written first, then their data synced at once; only then are
  // they renamed into place, so a name never stands for a file whose content is not on disk.
  std::vector<std::vector<TOpenWrite>> writes(group.size());
  std::vector<TOpenWrite*> open;
  for (size_t i = 0; i < group.size(); ++i) {
    TOp& op = group[i];
    for (qsizetype f = 0; f < op.Files.size() && op.Error.isEmpty(); ++f) {
      TOpenWrite& w = writes[i].emplace_back();
      w.Target = QFile::encodeName(op.Files[f].first);
      if (op.Appending) {
        w.Fd = AppendUnsynced(w.Target, op.Files[f].second, &op.Error);
      } else {
        // A file written twice in one group has a temporary file for each write.
        w.Temp = w.Target + ".tmp" + QByteArray::number(static_cast<qulonglong>(i));
        w.Fd = WriteUnsynced(w.Temp, op.Files[f].second, &op.Error);
      }
    }
    // Files written together land together or not at all.
    for (TOpenWrite& w : writes[i]) {
      if (w.Fd < 0) continue;
      if (op.Error.isEmpty()) {
        open.push_back(&w);
      } else {
        ::close(w.Fd);
        w.Fd = -1;
        if (!op.Appending) ::unlink(w.Temp.constData());
      }
    }
  }
  QString syncError;
  const bool synced = open.empty() || SyncData(open, &syncError);
  for (TOpenWrite* w : open) ::close(w->Fd);

  QSet<QString> folders;
  for (size_t i = 0; i < group.size(); ++i) {
    TOp& op = group[i];
    if (!op.RemovePaths.isEmpty()) {
      for (const QString& path : op.RemovePaths) QFile::remove(path);
      continue;
    }
    if (!op.Error.isEmpty()) continue;
    if (!synced) op.Error = syncError;
    for (TOpenWrite& w : writes[i]) {
      if (!op.Error.isEmpty()) {
        if (!op.Appending) ::unlink(w.Temp.constData());
      } else if (op.Appending || RenameOver(w.Temp, w.Target, &op.Error)) {
        // An appended file may be new: its folder is synced too.
        folders.insert(QFileInfo(QFile::decodeName(w.Target)).absolutePath());
      }
    }
  }
  // The renames are on disk only when their folders are.
  for (const QString& folder : folders) {
    QString error;
    if (SyncFolder(QFile::encodeName(folder), &error)) continue;
    for (TOp& op : group)
      for (const auto& [path, bytes] : op.Files)
        if (op.Error.isEmpty() && QFileInfo(path).absolutePath() == folder) op.Error = error;
  }
}

}  // namespace stikora
