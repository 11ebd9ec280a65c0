#pragma once

#include <QList>
#include <QString>

#include "service/DurableFile.h"
#include "service/ServiceJob.h"

namespace stikora {

// The service's jobs on disk, one set of files per job in the spool folder: the request
// (<id>.job, written once before the job is accepted; without a state it is queued), its state
// (<id>.state, replaced whole when it changes) and its progress (<id>.progress, a line per form
// confirmed sent).
class TJobSpool {
 public:
  explicit TJobSpool(QString folder) : folder_(std::move(folder)) {}

  // Creates the folder; false with *error.
  bool Open(QString* error);
  const QString& Folder() const { return folder_; }

  // The request, on disk when this returns.
  bool Store(const TServiceJob& job, QString* error);
  bool SaveState(const TServiceJob& job, QString* error);
  // The files and bytes of the request and the state, for writes synced together with others.
  QString RequestFile(const TServiceJob& job) const { return PathOf(job.Id, ".job"); }
  static QByteArray RequestBytes(const TServiceJob& job);
  QString StateFile(const TServiceJob& job) const { return PathOf(job.Id, ".state"); }
  QString ProgressFile(const TServiceJob& job) const { return PathOf(job.Id, ".progress"); }
  static QByteArray StateBytes(const TServiceJob& job);
  // Opens the job's progress log for appending.
  bool OpenProgress(const TServiceJob& job, TAppendLog& log, QString* error) const;
  static QByteArray ProgressLine(long long labelsSent, int formsSent);

  // Every job on disk, in arrival order, with its state and the last progress recorded.
  // Files that cannot be read are named in *problems and left where they are.
  QList<TServiceJob> LoadAll(QStringList* problems) const;
  void Remove(const QString& id) const;
  // Every file the job may have.
  QStringList Files(const QString& id) const;
  // A working file of the job (its records for a run).
  QString WorkFile(const QString& id, const QString& suffix) const;

 private:
  QString PathOf(const QString& id, const char* suffix) const;
  QString folder_;
};

}  // namespace stikora
