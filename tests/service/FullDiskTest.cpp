// The print service on a spool whose disk fills up: nothing is reported that is not on disk. A
// job is accepted only once wholly written, a job whose progress or end cannot be written waits
// ("held") until it can, and a job reported ended never runs again.
#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QThread>
#include <gtest/gtest.h>

#include "app/CliRun.h"
#include "printing/ports/PortTestSupport.h"
#include "service/ServiceFixture.h"

namespace stikora {
namespace {

using test::THttpAnswer;
using test::TTcpCapture;

constexpr qsizetype kPage = 4096;

class FullDisk : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    spool = Path(QStringLiteral("spool-disk"));
    ASSERT_TRUE(QDir().mkpath(spool));
    if (::mount("tmpfs", QFile::encodeName(spool).constData(), "tmpfs", 0, "size=1m") != 0)
      GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
    mounted = true;
    BuildLabel(QStringLiteral("Heavy.zkf"), test::ServiceLabelJson(true));
  }
  void TearDown() override {
    KillServer();
    if (mounted) ::umount2(QFile::encodeName(spool).constData(), MNT_DETACH);
  }
  bool Start() { return StartServer({QStringLiteral("--spool"), spool}); }
  // Fills the disk but for `pages` free pages.
  void Fill(int pages) {
    QFile filler(spool + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray chunk(kPage, 'x');
    while (filler.write(chunk) == chunk.size()) {
    }
    filler.close();
    QFile gap(spool + QStringLiteral("/filler"));
    ASSERT_TRUE(gap.resize(std::max<qint64>(0, gap.size() - pages * kPage)));
  }
  void Free() { ASSERT_TRUE(QFile::remove(spool + QStringLiteral("/filler"))); }
  THttpAnswer Post(const TTcpCapture& printer, int records) {
    QJsonArray list;
    for (int i = 1; i <= records; ++i)
      list.append(QJsonObject{{QStringLiteral("Name"), QStringLiteral("L%1").arg(i)}, {QStringLiteral("Code"), QString::number(i)}});
    return Call("POST", "/labels/Heavy.zkf/print",
                QJsonObject{{QStringLiteral("records"), list},
                            {QStringLiteral("port"), QStringLiteral("tcp:127.0.0.1:%1").arg(printer.Port())}});
  }
  // A paced job of four records accepted with room for nothing more on the disk, held after its
  // first form; its id, empty when it was not held.
  QString HeldJob(TTcpCapture& printer) {
    if (!Start()) return QString();
    printer.SetPace(2048, 10);
    // Room for the request and its records, none for the progress of the first form.
    Fill(2);
    const THttpAnswer accepted = Post(printer, 4);
    EXPECT_EQ(accepted.status, 202) << accepted.body.toStdString();
    const QString id = accepted.Object().value(QStringLiteral("id")).toString();
    const QJsonObject held = WaitForJob(id, Held);
    EXPECT_TRUE(held.value(QStringLiteral("reason")).toString().contains(QLatin1String("progress")))
        << QJsonDocument(held).toJson().toStdString();
    return Held(held) ? id : QString();
  }
  // The job's state once it has ended (a held job has not).
  QString EndState(const QString& id) {
    return WaitForJob(id, [](const QJsonObject& s) { return !QStringList{"queued", "printing", "held"}.contains(s.value(QStringLiteral("state")).toString()); })
        .value(QStringLiteral("state"))
        .toString();
  }
  static bool Held(const QJsonObject& status) { return status.value(QStringLiteral("state")).toString() == QLatin1String("held"); }
  // How often each record arrived.
  static QHash<QString, int> Arrivals(TTcpCapture& printer) {
    QHash<QString, int> seen;
    for (const QString& form : test::FormValues(printer.Bytes())) ++seen[form.section(u'/', 0, 0)];
    return seen;
  }

  QString spool;
  bool mounted = false;
};

TEST_F(FullDisk, AJobIsAcceptedOnlyOnceWhollyOnDisk) {
  ASSERT_TRUE(Start()) << lastErrors.toStdString();
  TTcpCapture printer;
  // Room for the request but not for its records as well.
  Fill(1);
  const THttpAnswer refused = Post(printer, 3);
  EXPECT_EQ(refused.status, 503) << refused.body.toStdString();
  EXPECT_EQ(QDir(spool).entryList(QDir::Files), QStringList{QStringLiteral("filler")});
  // Restarted with room again, the refused job is nowhere; the next one prints.
  Free();
  ASSERT_TRUE(Start()) << lastErrors.toStdString();
  const THttpAnswer accepted = Post(printer, 1);
  ASSERT_EQ(accepted.status, 202);
  EXPECT_EQ(WaitForJob(accepted.Object().value(QStringLiteral("id")).toString()).value(QStringLiteral("state")).toString(),
            QStringLiteral("done"));
  ASSERT_TRUE(printer.WaitForClosed(1, 30000));
  EXPECT_EQ(test::FormValues(printer.Bytes()).size(), 1);
}

TEST_F(FullDisk, AJobWhoseProgressCannotBeWrittenWaitsAndGoesOnWhenSpaceReturns) {
  TTcpCapture printer;
  const QString id = HeldJob(printer);
  ASSERT_FALSE(id.isEmpty()) << lastErrors.toStdString();
  // It stays before its next form.
  QThread::msleep(1500);
  EXPECT_TRUE(Held(Call("GET", "/jobs/" + id.toUtf8()).Object()));
  EXPECT_EQ(test::FormValues(printer.Bytes()).size(), 1);

  Free();
  EXPECT_EQ(EndState(id), QStringLiteral("done"));
  ASSERT_TRUE(printer.WaitForClosed(1, 30000));
  const QHash<QString, int> seen = Arrivals(printer);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(seen.value(QStringLiteral("L%1").arg(i)), 1) << "L" << i;
}

TEST_F(FullDisk, ACrashWhileHeldReprintsOnlyTheFormNotRecorded) {
  TTcpCapture printer;
  const QString id = HeldJob(printer);
  ASSERT_FALSE(id.isEmpty()) << lastErrors.toStdString();
  KillServer();
  ASSERT_TRUE(printer.WaitForClosed(1, 30000));
  Free();
  ASSERT_TRUE(Start()) << lastErrors.toStdString();
  EXPECT_EQ(EndState(id), QStringLiteral("done"));
  ASSERT_TRUE(printer.WaitForClosed(2, 30000));
  const QHash<QString, int> seen = Arrivals(printer);
  EXPECT_EQ(seen.value(QStringLiteral("L1")), 2);  // sent, not recorded, sent again
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(seen.value(QStringLiteral("L%1").arg(i)), 1) << "L" << i;
}

TEST_F(FullDisk, AJobIsReportedEndedOnlyOnceThatIsOnDiskAndThenNeverRunsAgain) {
  ASSERT_TRUE(Start()) << lastErrors.toStdString();
  // The printer hangs up after a few bytes: the job fails at its first form.
  TTcpCapture printer(16);
  Fill(2);
  const THttpAnswer accepted = Post(printer, 2);
  ASSERT_EQ(accepted.status, 202) << accepted.body.toStdString();
  const QString id = accepted.Object().value(QStringLiteral("id")).toString();
  const QJsonObject held = WaitForJob(id, Held);
  ASSERT_TRUE(Held(held)) << QJsonDocument(held).toJson().toStdString();
  EXPECT_TRUE(held.value(QStringLiteral("reason")).toString().contains(QLatin1String("end"))) << QJsonDocument(held).toJson().toStdString();
  Free();
  EXPECT_EQ(EndState(id), QStringLiteral("failed"));
  ASSERT_TRUE(Start()) << lastErrors.toStdString();
  EXPECT_EQ(Call("GET", "/jobs/" + id.toUtf8()).Object().value(QStringLiteral("state")).toString(), QStringLiteral("failed"));
  // Nothing was started again: the printer saw the one connection of the failed run.
  QThread::msleep(1000);
  EXPECT_FALSE(printer.WaitForClosed(2, 500));
}

}  // namespace
}  // namespace stikora
