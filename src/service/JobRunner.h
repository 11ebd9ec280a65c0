#pragma once

#include <QHash>
#include <QJsonArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "service/JobSpool.h"
#include "service/ServiceJob.h"
#include "service/SpoolCommitter.h"

class QProcess;
class QTimer;

namespace stikora {

// Runs the service's jobs: one queue per port, jobs of a port one at a time in arrival order,
// different ports side by side. Each port's jobs are printed by a child `stikora-cli
// print-worker` that stays running between them (the print path keeps program-wide port state,
// so a process per port keeps ports apart and a job that crashes takes nothing else down).
// A label's jobs never run at the same time on two ports, so they print in the order they came.
//
// Nothing is reported that is not on disk: a worker sends its next form only once the form
// before it is recorded in the spool, and a job is reported ended only once its end is. A write
// that fails (a full disk) holds the job there, shown as "held" with the reason, and is tried
// again until it succeeds or the job is cancelled.
class TJobRunner : public QObject {
 public:
  struct TOptions {
    QString Program;       // the stikora-cli to run
    QString LabelsFolder;  // where the jobs' labels are
    qint64 KeepFinishedMs = 24LL * 3600 * 1000;
  };

  // The jobs' states are written through the committer, in order with the requests.
  TJobRunner(TJobSpool& spool, TSpoolCommitter& committer, TOptions options, QObject* parent = nullptr);
  ~TJobRunner() override;

  // Checks a job read back from the spool as a posted one is checked; empty when it may print,
  // else why not.
  using TCheck = std::function<QString(TServiceJob&)>;

  // Takes up the spool's unfinished jobs (after a restart they go on from the first form not
  // recorded as sent) and its finished ones for querying. An unfinished job that fails the
  // check fails with its reason and prints nothing.
  void Resume(const TCheck& check);
  // Puts an accepted job (already stored) in its port's queue.
  void Submit(TServiceJob job);
  const TServiceJob* Find(const QString& id) const;
  // Cancels a queued job at once, a printing one after its current form. False when the job is
  // unknown or already finished; otherwise done is told once the cancel is on disk.
  bool Cancel(const QString& id, TSpoolCommitter::Done done = {});
  // The ports in use with their queue length and last error.
  QJsonArray Printers() const;
  // Arrival order of the next job.
  qint64 NextSeq() { return ++lastSeq_; }
  // Drops finished jobs older than the keeping time.
  void Expire();

 private:
  // A job being printed by its port's worker.
  struct TRun {
    QString JobId;
    long long LabelsBase = 0;  // labels sent before this run
    int FormsBase = 0;
    QByteArray Messages;  // the end of what the worker told about the job
    QString Outcome;      // from the job's last progress line
  };
  struct TPort {
    std::deque<QString> Queue;  // job ids in arrival order, the running one first
    std::unique_ptr<TRun> Run;
    qint64 HeldUntilMs = 0;  // the first job waits until then to try again
    QProcess* Worker = nullptr;  // kept between jobs
    QByteArray Output;           // a line of the worker not complete yet
    QString LastError;
  };

  void Pump();
  void Start(TServiceJob& job, TPort& port);
  // The port's worker, started when it has none.
  QProcess* Worker(const QString& portKey, TPort& port);
  void ReadOutput(const QString& portKey);
  void WorkerEnded(const QString& portKey);
  void JobEnded(const QString& portKey, int exitCode, bool crashed);
  // Lets the workers of ports with nothing to print end.
  void CloseIdleWorkers();
  // Ends the job once its end is on disk (held and tried again until it is); done is told of the
  // first try.
  void Finish(TServiceJob& job, TJobState state, const QString& error, TSpoolCommitter::Done done = {});
  // Records a form the port's worker has sent, then lets it send the next.
  void RecordProgress(const QString& portKey, const QString& jobId, const QByteArray& line);
  // The port's first job waits a while and tries again.
  void HoldPort(TPort& port, TServiceJob& job, const QString& reason);
  void Save(TServiceJob& job, TSpoolCommitter::Done done = {});
  // The print arguments (after `print`) for what is left of the job; false with *error when its records
  // cannot be written.
  bool RunArguments(const TServiceJob& job, QStringList& args, QString* error) const;
  TServiceJob* Job(const QString& id);

  TJobSpool& spool_;
  TSpoolCommitter& committer_;
  TOptions options_;
  std::map<QString, TServiceJob> jobs_;
  std::map<QString, TPort> ports_;
  QSet<QString> busyLabels_;
  qint64 lastSeq_ = 0;
  QTimer* expiry_;
};

}  // namespace stikora
