#include "service/JobRunner.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTimer>

#include "service/RecordsCsv.h"

namespace stikora {
namespace {

constexpr qsizetype kStderrTail = 2048;
// How soon a held job tries its write (or its start) again.
constexpr int kRetryMs = 500;
// print's exit code when it sent nothing because the label's counters could not be reserved.
constexpr int kCountersNotReserved = 4;

qint64 NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// The last non-empty line of what the child told on stderr, without its program prefix.
// Tells a spool write that failed, then done.
TSpoolCommitter::Done Warn(TSpoolCommitter::Done done = {}) {
  return [done = std::move(done)](bool ok, const QString& error) {
    if (!ok) qWarning("print service: %s", qPrintable(error));
    if (done) done(ok, error);
  };
}

QString LastMessage(const QByteArray& tail) {
  const QList<QByteArray> lines = tail.trimmed().split('\n');
  for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
    QString line = QString::fromLocal8Bit(it->trimmed());
    if (line.startsWith(QLatin1String("stikora-cli: "))) line = line.mid(13);
    if (!line.isEmpty() && !line.startsWith(QLatin1String("counters written back"))) return line;
  }
  return QString();
}

}  // namespace

TJobRunner::TJobRunner(TJobSpool& spool, TSpoolCommitter& committer, TOptions options, QObject* parent)
    : QObject(parent), spool_(spool), committer_(committer), options_(std::move(options)), expiry_(new QTimer(this)) {
  expiry_->setInterval(60 * 1000);
  connect(expiry_, &QTimer::timeout, this, &TJobRunner::Expire);
  expiry_->start();
}

TJobRunner::~TJobRunner() {
  // Workers stop with the service; their jobs resume at the next start.
  for (auto& [key, port] : ports_)
    if (port.Worker) {
      port.Worker->disconnect();
      port.Worker->kill();
      port.Worker->waitForFinished(3000);
    }
}

void TJobRunner::Resume(const TCheck& check) {
  QStringList problems;
  for (TServiceJob& job : spool_.LoadAll(&problems)) {
    lastSeq_ = std::max(lastSeq_, job.Seq);
    const QString id = job.Id;
    const bool pending = !IsFinished(job.State);
    if (pending) {
      // A job that was printing goes on from its first form not recorded as sent.
      const QString refused = job.CancelAsked ? QString() : check(job);
      if (job.CancelAsked) {
        job.State = TJobState::Cancelled;
        job.FinishedMs = NowMs();
      } else if (!refused.isEmpty()) {
        job.State = TJobState::Failed;
        job.Error = QStringLiteral("not taken up again: %1").arg(refused);
        job.FinishedMs = NowMs();
      } else {
        job.State = TJobState::Queued;
      }
    }
    const QString key = job.PortKey;
    const bool queue = !IsFinished(job.State);
    jobs_[id] = std::move(job);
    if (queue) ports_[key].Queue.push_back(id);
    else if (pending) Save(jobs_[id]);
  }
  for (const QString& problem : problems) qWarning("print service: %s", qPrintable(problem));
  Expire();
  Pump();
}

void TJobRunner::Submit(TServiceJob job) {
  const QString id = job.Id;
  const QString key = job.PortKey;
  jobs_[id] = std::move(job);
  ports_[key].Queue.push_back(id);
  Pump();
}

TServiceJob* TJobRunner::Job(const QString& id) {
  const auto it = jobs_.find(id);
  return it == jobs_.end() ? nullptr : &it->second;
}

const TServiceJob* TJobRunner::Find(const QString& id) const {
  const auto it = jobs_.find(id);
  return it == jobs_.end() ? nullptr : &it->second;
}

bool TJobRunner::Cancel(const QString& id, TSpoolCommitter::Done done) {
  const auto it = jobs_.find(id);
  if (it == jobs_.end() || IsFinished(it->second.State) || it->second.Ending) return false;
  TServiceJob& job = it->second;
  TPort& port = ports_[job.PortKey];
  if (job.State == TJobState::Queued) {
    port.Queue.erase(std::remove(port.Queue.begin(), port.Queue.end(), id), port.Queue.end());
    Finish(job, TJobState::Cancelled, QString(), std::move(done));
    Pump();
    return true;
  }
  job.CancelAsked = true;
  Save(job, std::move(done));
  // The worker ends the job after the form it is sending.
  if (port.Run && port.Run->JobId == id && port.Worker) port.Worker->write("cancel\n");
  return true;
}

QJsonArray TJobRunner::Printers() const {
  QJsonArray printers;
  for (const auto& [key, port] : ports_) {
    QJsonObject entry{{QStringLiteral("port"), key}, {QStringLiteral("queued"), static_cast<int>(port.Queue.size())}};
    if (port.Run) entry.insert(QStringLiteral("printing"), port.Run->JobId);
    if (!port.LastError.isEmpty()) entry.insert(QStringLiteral("lastError"), port.LastError);
    printers.append(entry);
  }
  return printers;
}

void TJobRunner::Expire() {
  CloseIdleWorkers();
  const qint64 now = NowMs();
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    if (IsFinished(it->second.State) && !it->second.Ending && now - it->second.FinishedMs >= options_.KeepFinishedMs) {
      committer_.Remove(spool_.Files(it->first));
      it = jobs_.erase(it);
    } else {
      ++it;
    }
  }
}

void TJobRunner::Save(TServiceJob& job, TSpoolCommitter::Done done) {
  committer_.Write(spool_.StateFile(job), TJobSpool::StateBytes(job), Warn(std::move(done)));
}

void TJobRunner::Finish(TServiceJob& job, TJobState state, const QString& error, TSpoolCommitter::Done done) {
  job.Ending = state;
  TServiceJob ended = job;
  ended.State = state;
  ended.Error = error;
  ended.FinishedMs = NowMs();
  const QString id = job.Id;
  // A job reported ended never runs again, so it is reported so only once that is on disk.
  committer_.Write(spool_.StateFile(job), TJobSpool::StateBytes(ended),
                   [this, id, state, error, finished = ended.FinishedMs, done = std::move(done)](bool ok, const QString& why) {
                     TServiceJob* job = Job(id);
                     if (!job) return;
                     if (ok) {
                       job->State = state;
                       job->Error = error;
                       job->FinishedMs = finished;
                       job->Ending.reset();
                       job->HeldReason.clear();
                       QFile::remove(spool_.WorkFile(id, QStringLiteral(".csv")));
                     } else {
                       job->HeldReason = QStringLiteral("the job's end cannot be written: %1").arg(why);
                       qWarning("print service: %s", qPrintable(job->HeldReason));
                       QTimer::singleShot(kRetryMs, this, [this, id, state, error] {
                         if (TServiceJob* again = Job(id)) Finish(*again, state, error);
                       });
                     }
                     if (done) done(ok, why);
                   });
}

void TJobRunner::HoldPort(TPort& port, TServiceJob& job, const QString& reason) {
  job.HeldReason = reason;
  qWarning("print service: job %s waits: %s", qPrintable(job.Id), qPrintable(reason));
  port.HeldUntilMs = NowMs() + kRetryMs;
  QTimer::singleShot(kRetryMs, this, &TJobRunner::Pump);
}

void TJobRunner::Pump() {
  for (auto& [key, port] : ports_) {
    if (port.Run || port.Queue.empty() || port.HeldUntilMs > NowMs()) continue;
    TServiceJob& job = jobs_.at(port.Queue.front());
    // Wait while the label prints elsewhere: its counters belong to one job at a time.
    if (busyLabels_.contains(job.Label)) continue;
    Start(job, port);
  }
}

bool TJobRunner::RunArguments(const TServiceJob& job, QStringList& args, QString* error) const {
  const long long recordsDone = job.LabelsSent / job.Copies;
  const qsizetype records = std::max<qsizetype>(1, job.Records.size());
  const qsizetype left = records - static_cast<qsizetype>(recordsDone);
  args = {QDir(options_.LabelsFolder).filePath(job.Label), QStringLiteral("--json"), QStringLiteral("-m"),
          QString::number(job.Copies), QStringLiteral("-n"), QString::number(left)};
  if (!job.Target.isEmpty()) args << QStringLiteral("--port") << job.Target;
  const bool fields = !job.Records.isEmpty() && !job.Records.front().isEmpty();
  if (fields) {
    // Stored with the request when the job was accepted; a spool of an older service may lack it.
    const QString csv = spool_.WorkFile(job.Id, QStringLiteral(".csv"));
    if (!QFileInfo::exists(csv) && !WriteRecordsCsv(csv, job.Records, error)) return false;
    args << QStringLiteral("--data") << csv << QStringLiteral("--start") << QString::number(recordsDone + 1);
  }
  return true;
}

void TJobRunner::Start(TServiceJob& job, TPort& port) {
  QStringList args;
  QString error;
  if (job.LabelsSent >= job.LabelsTotal()) {
    // Everything was sent before a restart; only the ending was not recorded.
    port.Queue.pop_front();
    Finish(job, TJobState::Done, QString());
    return Pump();
  }
  if (!RunArguments(job, args, &error)) return HoldPort(port, job, error);
  job.HeldReason.clear();
  auto run = std::make_unique<TRun>();
  run->JobId = job.Id;
  run->LabelsBase = job.Copies * (job.LabelsSent / job.Copies);
  run->FormsBase = job.FormsSent;
  // Not written to the spool: after a restart a printing job is queued again all the same.
  job.State = TJobState::Printing;
  busyLabels_.insert(job.Label);
  port.Run = std::move(run);
  QProcess* worker = Worker(job.PortKey, port);
  worker->write(QJsonDocument(QJsonArray::fromStringList(args)).toJson(QJsonDocument::Compact) + '\n');
}

QProcess* TJobRunner::Worker(const QString& key, TPort& port) {
  if (port.Worker) return port.Worker;
  auto* worker = new QProcess(this);
  port.Worker = worker;
  port.Output.clear();
  worker->setProgram(options_.Program);
  worker->setArguments({QStringLiteral("print-worker")});
  // Its messages and its progress in one stream, in the order they were told.
  worker->setProcessChannelMode(QProcess::MergedChannels);
  // A worker never outlives the service: a job is resumed from its recorded progress, so a
  // worker still printing after a crash would send the same forms twice.
  worker->setChildProcessModifier([] {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() == 1) ::_exit(1);
  });
  connect(worker, &QProcess::readyReadStandardOutput, this, [this, key] { ReadOutput(key); });
  connect(worker, &QProcess::finished, this, [this, key] { WorkerEnded(key); });
  // A worker that cannot start at all ends its port's job as a crash does.
  connect(worker, &QProcess::errorOccurred, this, [this, key](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) WorkerEnded(key);
  });
  worker->start();
  return worker;
}

void TJobRunner::CloseIdleWorkers() {
  for (auto& [key, port] : ports_) {
    if (!port.Worker || port.Run || !port.Queue.empty()) continue;
    // Let go of at once: a job that comes while it is ending gets a new worker.
    QProcess* idle = std::exchange(port.Worker, nullptr);
    idle->disconnect(this);
    connect(idle, &QProcess::finished, idle, &QObject::deleteLater);
    idle->closeWriteChannel();
  }
}

void TJobRunner::ReadOutput(const QString& key) {
  TPort& port = ports_[key];
  if (!port.Worker) return;
  port.Output += port.Worker->readAllStandardOutput();
  for (qsizetype end = port.Output.indexOf('\n'); end >= 0; end = port.Output.indexOf('\n')) {
    const QByteArray text = port.Output.left(end);
    port.Output.remove(0, end + 1);
    if (!port.Run) continue;  // a job's late words after it was given up
    TRun& run = *port.Run;
    const QJsonObject line = text.startsWith('{') ? QJsonDocument::fromJson(text).object() : QJsonObject();
    if (line.isEmpty()) {
      run.Messages += text + '\n';
      if (run.Messages.size() > kStderrTail) run.Messages = run.Messages.right(kStderrTail);
      continue;
    }
    if (line.contains(QStringLiteral("jobEnded"))) {
      JobEnded(key, line.value(QStringLiteral("jobEnded")).toInt(), false);
      continue;
    }
    if (line.contains(QStringLiteral("outcome"))) {
      run.Outcome = line.value(QStringLiteral("outcome")).toString();
      continue;
    }
    if (!line.contains(QStringLiteral("form"))) continue;
    TServiceJob& job = jobs_.at(run.JobId);
    job.LabelsSent = run.LabelsBase + line.value(QStringLiteral("labels")).toInteger();
    job.FormsSent = run.FormsBase + line.value(QStringLiteral("form")).toInt();
    RecordProgress(key, job.Id, TJobSpool::ProgressLine(job.LabelsSent, job.FormsSent));
  }
}

void TJobRunner::RecordProgress(const QString& key, const QString& id, const QByteArray& line) {
  TServiceJob* job = Job(id);
  if (!job) return;
  // Synced on the committer's thread with whatever else is due, in order with the job's state.
  committer_.Append(spool_.ProgressFile(*job), line, [this, key, id, line](bool ok, const QString& error) {
    TPort& port = ports_[key];
    TServiceJob* job = Job(id);
    // The run may have ended meanwhile (its worker died).
    if (!job || !port.Run || port.Run->JobId != id || !port.Worker) return;
    if (ok) {
      job->HeldReason.clear();
      port.Worker->write("go\n");
      return;
    }
    // The worker waits before its next form: at most this form prints again after a crash.
    job->HeldReason = QStringLiteral("the job's progress cannot be written: %1").arg(error);
    qWarning("print service: job %s waits: %s", qPrintable(id), qPrintable(job->HeldReason));
    QTimer::singleShot(kRetryMs, this, [this, key, id, line] {
      const TPort& now = ports_[key];
      if (now.Run && now.Run->JobId == id) RecordProgress(key, id, line);
    });
  });
}

void TJobRunner::WorkerEnded(const QString& key) {
  TPort& port = ports_[key];
  if (!port.Worker) return;
  ReadOutput(key);
  port.Worker->disconnect(this);
  port.Worker->deleteLater();
  port.Worker = nullptr;
  // The job it was printing ends as a crashed one; the next job starts a new worker.
  if (port.Run) JobEnded(key, -1, true);
}

void TJobRunner::JobEnded(const QString& portKey, int exitCode, bool crashed) {
  TPort& port = ports_[portKey];
  std::unique_ptr<TRun> run = std::move(port.Run);
  TServiceJob& job = jobs_.at(run->JobId);
  busyLabels_.remove(job.Label);
  if (exitCode == kCountersNotReserved && !crashed && !job.CancelAsked) {
    // Nothing was sent: the job stays first in its port's queue and tries again.
    job.State = TJobState::Queued;
    return HoldPort(port, job, LastMessage(run->Messages));
  }
  port.Queue.pop_front();
  if (exitCode == 0 && !crashed && job.LabelsSent >= job.LabelsTotal()) {
    Finish(job, TJobState::Done, QString());
  } else if (job.CancelAsked) {
    Finish(job, TJobState::Cancelled, QString());
  } else {
    QString error = crashed ? QStringLiteral("the print stopped unexpectedly") : run->Outcome;
    const QString told = LastMessage(run->Messages);
    if (!told.isEmpty() && told != error) error = error.isEmpty() ? told : QStringLiteral("%1: %2").arg(error, told);
    Finish(job, TJobState::Failed, error);
    port.LastError = error;
  }
  Pump();
}

}  // namespace stikora
