// The driver port against a private spooler: a cupsd on a loopback port with a raw queue
// "KRN-Transfer" whose device is a TCP listener of the test.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <memory>

#include "PortTestSupport.h"
#include "printing/ports/PortIO.h"
#include "printing/ports/PortTarget.h"
#include "PrivateSpooler.h"

namespace stikora {
namespace {

using test::TPrivateSpooler;
using test::TTcpCapture;

// Sends documents through a CUPS queue and checks what a TCP listener at the far end receives. The
// fixture starts the listener before the spooler, which needs its port number. Most tests then
// configure the port, open it, start a document, send and close. The spooler delivers in its own
// time, so bytes are compared only after the listener has seen its connection end.
constexpr int kDriverKind = 99;

class CupsPort : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HaveProgram(TPrivateSpooler::CupsdPath()) || !test::HaveProgram(QStringLiteral("lpadmin")))
      GTEST_SKIP() << "cupsd or lpadmin is not installed";
    printer = std::make_unique<TTcpCapture>();
    spooler = std::make_unique<TPrivateSpooler>();
    QString why;
    ASSERT_TRUE(spooler->Start(printer->Port(), why)) << why.toStdString() << spooler->Log().toStdString();
    setting.PortKind = kDriverKind;
  }
  void TearDown() override {
    // The spooler goes first because its queue sends to the listener. TearDown also runs after a
    // skipped SetUp; both pointers are null then and reset() does nothing.
    spooler.reset();
    printer.reset();
  }

  std::unique_ptr<TTcpCapture> printer;
  std::unique_ptr<TPrivateSpooler> spooler;
  TPortSetting setting;
};

// The title and format of a job on the queue.
std::pair<QString, QString> JobTitleAndFormat(int jobId) {
  cups_job_t* jobs = nullptr;
  // Asks for the jobs of all users and in all states, so a job that has already finished printing
  // is still found. If the query fails or the id is missing, the result is a pair of empty
  // strings.
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "KRN-Transfer", 0, CUPS_WHICHJOBS_ALL);
  std::pair<QString, QString> found;
  for (int i = 0; i < n; ++i)
    if (jobs[i].id == jobId) found = {QString::fromUtf8(jobs[i].title), QString::fromUtf8(jobs[i].format)};
  cupsFreeJobs(n, jobs);
  return found;
}

TEST_F(CupsPort, ARawDocumentReachesThePrinterUnchanged) {
  TPortIO io;
  io.SetConfig(TPortConfig{});  // the default queue name
  ASSERT_TRUE(io.OpenPrinterPort(setting)) << io.LastError().toStdString();
  ASSERT_TRUE(io.StartDriverDocument()) << io.LastError().toStdString();
  const QByteArray header = test::SampleBytes(400);
  // More than 65536 bytes, so the form cannot pass through a single 64 KiB buffer. Sending it
  // after the header also checks that the two pieces keep their order.
  const QByteArray form = test::SampleBytes(70000, 2);
  EXPECT_TRUE(io.SendCommands(kDriverKind, header));
  EXPECT_TRUE(io.SendCommands(kDriverKind, form));
  EXPECT_TRUE(io.EndDriverDocument()) << io.LastError().toStdString();
  io.ClosePrinterPort(setting);
  ASSERT_TRUE(printer->WaitForClosed(1, 60000)) << spooler->Log().toStdString();
  EXPECT_EQ(printer->Bytes(), header + form);
}

TEST_F(CupsPort, TheJobIsARawDocumentNamedDocument) {
  TPortIO io;
  io.SetConfig(TPortConfig{});
  ASSERT_TRUE(io.OpenPrinterPort(setting));
  ASSERT_TRUE(io.StartDriverDocument());
  EXPECT_TRUE(io.SendCommands(kDriverKind, "N\r\n"));
  // Closing the port ends a document still open, so that what was sent is printed.
  io.ClosePrinterPort(setting);
  cups_job_t* jobs = nullptr;
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "KRN-Transfer", 0, CUPS_WHICHJOBS_ALL);
  ASSERT_GT(n, 0);
  int newest = 0;
  // CUPS hands out rising job ids, so the largest one belongs to the job just sent. Only the
  // number is kept, because the job array is freed before the next query.
  for (int i = 0; i < n; ++i) newest = std::max(newest, jobs[i].id);
  cupsFreeJobs(n, jobs);
  const auto [title, format] = JobTitleAndFormat(newest);
  EXPECT_EQ(title, QStringLiteral("Document"));
  EXPECT_EQ(format, QStringLiteral("application/vnd.cups-raw"));
}

TEST_F(CupsPort, AnUnknownQueueFailsTheOpen) {
  TPortIO io;
  TPortConfig config;
  config.DriverName = QStringLiteral("KRN-Nowhere");
  io.SetConfig(config);
  EXPECT_FALSE(io.OpenPrinterPort(setting));
  EXPECT_TRUE(io.LastError().contains(QStringLiteral("KRN-Nowhere")));
  // After a failed open there is no queue to write to, so starting a document and sending must
  // report failure too.
  EXPECT_FALSE(io.StartDriverDocument());
  EXPECT_FALSE(io.SendCommands(kDriverKind, "N\r\n"));
}

TEST_F(CupsPort, TheCommandLineSendsThroughTheQueue) {
  QTemporaryDir dir;
  const QString commands = dir.filePath(QStringLiteral("label.txt"));
  const QByteArray bytes = test::SampleBytes(3000, 4);
  QFile f(commands);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  // Closing flushes QFile's buffer; without it the child process could read a short file.
  f.close();
  QProcess cli;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The program runs in a process of its own, so it learns of the private spooler through the
  // environment, where libcups looks for CUPS_SERVER.
  env.insert(QStringLiteral("CUPS_SERVER"), spooler->Server());
  env.insert(QStringLiteral("STIKORA_CONFIG_DIR"), dir.path());
  cli.setProcessEnvironment(env);
  cli.setProcessChannelMode(QProcess::MergedChannels);
  cli.start(QStringLiteral(STIKORA_CLI_PATH),
            {QStringLiteral("send"), commands, QStringLiteral("--port"), QStringLiteral("cups:KRN-Transfer")});
  ASSERT_TRUE(cli.waitForFinished(60000));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAll().toStdString();
  ASSERT_TRUE(printer->WaitForClosed(1, 60000)) << spooler->Log().toStdString();
  EXPECT_EQ(printer->Bytes(), bytes);
}

}  // namespace
}  // namespace stikora
