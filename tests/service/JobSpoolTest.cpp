// The service's jobs on disk: a stored job reads back with the progress recorded after it,
// whatever a crash left torn.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "service/JobSpool.h"
#include "service/SpoolCommitter.h"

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

QByteArray Content(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

TEST(JobSpool, WritesGroupedTogetherLandInTheOrderTheyWereHandedOver) {
  QTemporaryDir dir;
  const QString a = dir.filePath(QStringLiteral("a.job")), b = dir.filePath(QStringLiteral("b.state"));
  QStringList told;  // in the order the writes were told done
  QThread* const owner = QThread::currentThread();
  bool otherThread = false;
  {
    TSpoolCommitter committer;
    const auto note = [&](const QString& what) {
      return [&, what](bool ok, const QString& error) {
        otherThread |= QThread::currentThread() != owner;
        told << (ok ? what : what + QStringLiteral(" failed: ") + error);
      };
    };
    // Handed over at once, these are one group or a few: the outcome is the same either way.
    committer.Write(a, "1", note(QStringLiteral("a1")));
    committer.Write(b, "first", note(QStringLiteral("b1")));
    committer.Write(b, "second", note(QStringLiteral("b2")));
    committer.Remove({a});
    committer.Write(dir.filePath(QStringLiteral("missing/c.job")), "x", note(QStringLiteral("c")));
    committer.Write(a, "2", note(QStringLiteral("a2")));
    for (int i = 0; i < 500 && told.size() < 5; ++i) {
      QCoreApplication::processEvents();
      QThread::msleep(5);
    }
  }
  ASSERT_EQ(told.size(), 5) << told.join(u',').toStdString();
  EXPECT_EQ(told.mid(0, 3), (QStringList{QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("b2")}));
  EXPECT_TRUE(told[3].startsWith(QStringLiteral("c failed: cannot open"))) << told[3].toStdString();
  EXPECT_EQ(told[4], QStringLiteral("a2"));
  EXPECT_FALSE(otherThread);
  EXPECT_EQ(Content(a), "2");
  EXPECT_EQ(Content(b), "second");
  // Nothing half-written is left beside them.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("a.job"), QStringLiteral("b.state")}));
}

TEST(JobSpool, WhatIsHandedOverIsOnDiskWhenItsCommitterGoes) {
  QTemporaryDir dir;
  {
    TSpoolCommitter committer;
    for (int i = 0; i < 20; ++i) committer.Write(dir.filePath(QStringLiteral("%1.job").arg(i)), QByteArray::number(i));
  }
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Content(dir.filePath(QStringLiteral("%1.job").arg(i))), QByteArray::number(i));
}

}  // namespace
}  // namespace stikora
