// The service's jobs on disk: a stored job reads back with the progress recorded after it,
// whatever a crash left torn.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "service/JobSpool.h"

namespace stikora {
namespace {

TServiceJob Job(const QString& id, qint64 seq) {
  TServiceJob job;
  job.Id = id;
  job.Seq = seq;
  job.Label = QStringLiteral("a.zkf");
  job.Records = {{{QStringLiteral("Name"), QStringLiteral("Zoë \"1\"")}}, {{QStringLiteral("Name"), QStringLiteral("b")}}};
  job.Copies = 3;
  job.Port = QStringLiteral("tcp:127.0.0.1:9");
  job.PortKey = job.Port;
  return job;
}

TEST(JobSpool, JobsReadBackInArrivalOrderWithTheirLastRecordedProgress) {
  QTemporaryDir dir;
  TJobSpool spool(dir.filePath(QStringLiteral("spool")));
  QString error;
  ASSERT_TRUE(spool.Open(&error)) << error.toStdString();
  ASSERT_TRUE(spool.Store(Job(QStringLiteral("b"), 2), &error));
  ASSERT_TRUE(spool.Store(Job(QStringLiteral("a"), 1), &error));
  TServiceJob printing = Job(QStringLiteral("b"), 2);
  printing.State = TJobState::Printing;
  ASSERT_TRUE(spool.SaveState(printing, &error));
  {
    TAppendLog log;
    ASSERT_TRUE(spool.OpenProgress(printing, log, &error));
    ASSERT_TRUE(log.Append(TJobSpool::ProgressLine(3, 1), &error));
    ASSERT_TRUE(log.Append(TJobSpool::ProgressLine(4, 2), &error));
  }
  // A crash in the middle of a progress line leaves it torn.
  QFile progress(spool.WorkFile(QStringLiteral("b"), QStringLiteral(".progress")));
  ASSERT_TRUE(progress.open(QIODevice::Append));
  progress.write("6");
  progress.close();

  QStringList problems;
  const QList<TServiceJob> jobs = spool.LoadAll(&problems);
  EXPECT_TRUE(problems.isEmpty());
  ASSERT_EQ(jobs.size(), 2);
  EXPECT_EQ(jobs[0].Id, QStringLiteral("a"));
  EXPECT_EQ(jobs[0].State, TJobState::Queued);
  EXPECT_EQ(jobs[0].LabelsSent, 0);
  EXPECT_EQ(jobs[1].State, TJobState::Printing);
  EXPECT_EQ(jobs[1].LabelsSent, 4);
  EXPECT_EQ(jobs[1].FormsSent, 2);
  EXPECT_EQ(jobs[1].Records, Job(QStringLiteral("b"), 2).Records);
  EXPECT_EQ(jobs[1].Copies, 3);
  EXPECT_EQ(jobs[1].LabelsTotal(), 6);

  spool.Remove(QStringLiteral("a"));
  EXPECT_EQ(spool.LoadAll(nullptr).size(), 1);
}

TEST(JobSpool, ADamagedRequestIsNamedAndLeftAlone) {
  QTemporaryDir dir;
  TJobSpool spool(dir.path());
  QFile bad(dir.filePath(QStringLiteral("x.job")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("{\"id\":");
  bad.close();
  QStringList problems;
  EXPECT_TRUE(spool.LoadAll(&problems).isEmpty());
  EXPECT_EQ(problems.size(), 1);
  EXPECT_TRUE(QFile::exists(bad.fileName()));
}

}  // namespace
}  // namespace stikora
