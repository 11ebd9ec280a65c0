#include "labelfile/LabelCounters.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "data/BoundObjects.h"
#include "document/LabelDocument.h"
#include "labelfile/LabelFile.h"
#include "labelfile/LabelFileLock.h"
#include "objects/BoundValue.h"

namespace stikora {
namespace {

const TCounterVar* Named(const std::vector<TCounterVar>& counters, const QString& name) {
  for (const TCounterVar& c : counters)
    if (c.Name == name) return &c;
  return nullptr;
}

// The rename that replaced the file is on disk only once its folder is.
bool SyncFolderOf(const QString& path, QString* error) {
  const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!synced && error) *error = QStringLiteral("cannot sync the folder of %1").arg(path);
  return synced;
}

bool LoadFresh(TLabelDocument& fresh, const QString& path, QString* error) {
  const TLoadResult loaded = LoadFromFile(fresh, path, TSourceOnLoad::LeaveClosed);
  if (loaded.ok()) return true;
  if (error) *error = loaded.message.isEmpty() ? QStringLiteral("cannot read %1").arg(path) : loaded.message;
  return false;
}

}  // namespace

bool ReadFileCounters(const QString& path, std::vector<TCounterVar>& counters, QString* error) {
  TLabelDocument fresh(nullptr, nullptr, nullptr);
  if (!LoadFresh(fresh, path, error)) return false;
  counters = fresh.Variables().Counters;
  return true;
}

bool WriteFileCounters(const QString& path, const std::vector<TCounterVar>& values, QString* error) {
  // The file read afresh: only its counters' values change, whatever the caller's document
  // holds besides (bound values shown, the position of its data source, unsaved edits).
  TLabelDocument fresh(nullptr, nullptr, nullptr);
  if (!LoadFresh(fresh, path, error)) return false;
  for (TCounterVar& counter : fresh.Variables().Counters)
    if (const TCounterVar* value = Named(values, counter.Name)) counter.CurrentValue = value->CurrentValue;
  return SaveToFile(fresh, path, error) && SyncFolderOf(path, error);
}

bool TakeFileCounters(TLabelDocument& document, const std::vector<TCounterVar>& inFile) {
  bool changed = false;
  const std::vector<TCounterVar>& base = document.CountersInFile();
  for (TCounterVar& counter : document.Variables().Counters) {
    const TCounterVar* now = Named(inFile, counter.Name);
    const TCounterVar* seen = Named(base, counter.Name);
    if (!now || !seen || counter.CurrentValue != seen->CurrentValue || counter.CurrentValue == now->CurrentValue) continue;
    counter.CurrentValue = now->CurrentValue;
    changed = true;
  }
  if (changed) RefreshBoundObjects(document.ObjectPointers(), document.Variables(), kPlaceholderZeros);
  return changed;
}

bool SaveKeepingCounters(TLabelDocument& document, const QString& path, QString* error) {
  TLabelFileLock lock;
  const bool ownFile = !document.FilePath().isEmpty() && QFileInfo(path) == QFileInfo(document.FilePath()) &&
                       QFileInfo::exists(path);
  // Without working locks the save goes ahead as a plain save: it is printing that such a
  // file is refused for.
  if (ownFile && lock.Lock(path, nullptr) == TLabelFileLock::TResult::Locked) {
    std::vector<TCounterVar> inFile;
    if (ReadFileCounters(path, inFile, nullptr) && TakeFileCounters(document, inFile)) document.Repaint();
  }
  if (!SaveToFile(document, path, error)) return false;
  document.SetCountersInFile(document.Variables().Counters);
  return true;
}

}  // namespace stikora
