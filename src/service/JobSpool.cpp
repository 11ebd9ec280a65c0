/*
 * Keeps each job as a few files named after its id and builds the jobs from them again after a
 * restart. Requests and states are replaced as whole files through WriteDurably, while progress is
 * appended line by line to a log. LoadAll reads request, state and progress in that order, each
 * refining what the one before it gave. Open has to succeed first, since the other calls take the
 * folder as given.
 */
#include "service/JobSpool.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <algorithm>

namespace stikora {

bool TJobSpool::Open(QString* error) {
  // mkpath also succeeds when the folder is already there, so a restart passes here too.
  if (QDir().mkpath(folder_)) return true;
  if (error) *error = QStringLiteral("cannot create the spool folder %1").arg(folder_);
  return false;
}

QString TJobSpool::PathOf(const QString& id, const char* suffix) const {
  return QDir(folder_).filePath(id + QLatin1String(suffix));
}

QString TJobSpool::WorkFile(const QString& id, const QString& suffix) const { return QDir(folder_).filePath(id + suffix); }

bool TJobSpool::Store(const TServiceJob& job, QString* error) {
  // A request without a state file is a queued job: one durable write per accepted job.
  return WriteDurably(RequestFile(job), RequestBytes(job), error);
}

QByteArray TJobSpool::RequestBytes(const TServiceJob& job) {
  return QJsonDocument(job.RequestJson()).toJson(QJsonDocument::Compact);
}

QByteArray TJobSpool::StateBytes(const TServiceJob& job) {
  return QJsonDocument(job.StateJson()).toJson(QJsonDocument::Compact);
}

bool TJobSpool::SaveState(const TServiceJob& job, QString* error) {
  return WriteDurably(StateFile(job), StateBytes(job), error);
}

bool TJobSpool::OpenProgress(const TServiceJob& job, TAppendLog& log, QString* error) const {
  return log.Open(PathOf(job.Id, ".progress"), error);
}

// Both numbers are totals for the job, not the size of the last form: 12 labels sent in 3 forms
// give "12 3". LoadAll relies on this, as it takes them over and does not add them up.
QByteArray TJobSpool::ProgressLine(long long labelsSent, int formsSent) {
  return QByteArray::number(labelsSent) + ' ' + QByteArray::number(formsSent);
}

QList<TServiceJob> TJobSpool::LoadAll(QStringList* problems) const {
  QList<TServiceJob> jobs;
  const QStringList files = QDir(folder_).entryList({QStringLiteral("*.job")}, QDir::Files);
  for (const QString& file : files) {
    QFile request(QDir(folder_).filePath(file));
    if (!request.open(QIODevice::ReadOnly)) {
      if (problems) *problems << QStringLiteral("%1: %2").arg(file, request.errorString());
      continue;
    }
    QString why;
    // Text that is not JSON gives an empty object here, so it is turned down like any other
    // request that lacks its values.
    std::optional<TServiceJob> job =
        TServiceJob::FromRequestJson(QJsonDocument::fromJson(request.readAll()).object(), &why);
    // The id names the job's other files: one that is not the file's own could lead anywhere.
    if (job && job->Id + QLatin1String(".job") != file) why = QStringLiteral("the id is not the file's name");
    if (!job || !why.isEmpty()) {
      if (problems) *problems << QStringLiteral("%1: not a job request (%2)").arg(file, why);
      continue;
    }
    QFile state(PathOf(job->Id, ".state"));
    // With no state file the job stays as the request describes it.
    if (state.open(QIODevice::ReadOnly)) job->TakeStateJson(QJsonDocument::fromJson(state.readAll()).object());
    // The progress log can be ahead of the state: it is written after every form.
    QFile progress(PathOf(job->Id, ".progress"));
    if (progress.open(QIODevice::ReadOnly)) {
      const QList<QByteArray> lines = progress.readAll().split('\n');
      for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2) continue;  // the torn last line of a crash
        bool ok1 = false, ok2 = false;
        const long long labels = parts[0].toLongLong(&ok1);
        const int forms = parts[1].toInt(&ok2);
        // Lines behind the state are passed over. With 20 labels in the state, "10 1" is skipped,
        // "20 2" sets the form count and "30 3" moves both on.
        if (ok1 && ok2 && labels >= job->LabelsSent) {
          job->LabelsSent = labels;
          job->FormsSent = forms;
        }
      }
    }
    jobs.append(*job);
  }
  std::sort(jobs.begin(), jobs.end(), [](const TServiceJob& a, const TServiceJob& b) { return a.Seq < b.Seq; });
  return jobs;
}

QStringList TJobSpool::Files(const QString& id) const {
  QStringList files;
  for (const char* suffix : {".job", ".state", ".progress", ".csv"}) files << PathOf(id, suffix);
  return files;
}

void TJobSpool::Remove(const QString& id) const {
  // The request goes first: LoadAll starts from the .job files, so a removal broken off here
  // cannot bring an ended job back as a queued one.
  for (const QString& file : Files(id)) QFile::remove(file);
}

}  // namespace stikora
