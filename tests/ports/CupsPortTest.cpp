// The driver port against a private spooler: a cupsd on a loopback port with a raw queue
// "KRN-Transfer" whose device is a TCP listener of the test.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <memory>

#include "PortTestSupport.h"
#include "printing/ports/PortIO.h"
#include "printing/ports/PortTarget.h"

namespace stikora {
namespace {

using test::TTcpCapture;

constexpr int kDriverKind = 99;

bool WriteText(const QString& path, const QString& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// A cupsd of its own in a temporary folder, with one raw queue aimed at a listener.
class TPrivateSpooler {
 public:
  bool Start(quint16 printerPort, QString& why) {
    if (!dir_.isValid()) return Fail(why, QStringLiteral("no temporary folder"));
    root_ = dir_.path();
    port_ = test::FreeTcpPort();
    const bool asRoot = ::geteuid() == 0;
    for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log", "ppd"}) QDir(root_).mkpath(QLatin1String(sub));
    QFile::setPermissions(root_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    if (asRoot) {
      // cupsd refuses to run its helpers as root; they run as lp, which needs these folders.
      if (const passwd* lp = ::getpwnam("lp")) {
        for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log"})
          if (::chown(QDir(root_).filePath(QLatin1String(sub)).toLocal8Bit().constData(), lp->pw_uid, lp->pw_gid) != 0)
            return Fail(why, QStringLiteral("cannot hand %1 to lp").arg(QLatin1String(sub)));
      }
    }
    const QString conf = QStringLiteral(
                             "LogLevel warn\nListen 127.0.0.1:%1\nWebInterface No\nBrowsing No\n"
                             "DefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow from 127.0.0.1\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                             .arg(port_);
    QString files = QStringLiteral(
                        "ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                        "StateDir %1/state\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                        "PageLog %1/log/page_log\nPrintcap %1/printcap\nServerBin /usr/lib/cups\n"
                        "DataDir /usr/share/cups\n")
                        .arg(root_);
    if (asRoot) files += QStringLiteral("User lp\nGroup lp\nSystemGroup root\n");
    if (!WriteText(root_ + QStringLiteral("/cupsd.conf"), conf) ||
        !WriteText(root_ + QStringLiteral("/cups-files.conf"), files))
      return Fail(why, QStringLiteral("cannot write the spooler configuration"));

    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.start(CupsdPath(), {QStringLiteral("-f"), QStringLiteral("-c"), root_ + QStringLiteral("/cupsd.conf"),
                               QStringLiteral("-s"), root_ + QStringLiteral("/cups-files.conf")});
    if (!cupsd_.waitForStarted(5000)) return Fail(why, QStringLiteral("cupsd did not start"));
    cupsSetServer(Server().toUtf8().constData());
    bool up = false;
    for (int i = 0; i < 200 && !up && cupsd_.state() == QProcess::Running; ++i) {
      QThread::msleep(50);
      http_t* http = httpConnect2(Server().section(QLatin1Char(':'), 0, 0).toUtf8().constData(), port_, nullptr,
                                  AF_INET, HTTP_ENCRYPTION_IF_REQUESTED, 1, 1000, nullptr);
      up = http != nullptr;
      if (http) httpClose(http);
    }
    if (!up) return Fail(why, QStringLiteral("cupsd did not answer: %1").arg(Log()));

    QProcess lpadmin;
    lpadmin.setProcessChannelMode(QProcess::MergedChannels);
    lpadmin.start(QStringLiteral("lpadmin"),
                  {QStringLiteral("-h"), Server(), QStringLiteral("-p"), QStringLiteral("KRN-Transfer"),
                   QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("socket://127.0.0.1:%1").arg(printerPort),
                   QStringLiteral("-m"), QStringLiteral("raw")});
    if (!lpadmin.waitForFinished(30000) || lpadmin.exitCode() != 0)
      return Fail(why, QStringLiteral("lpadmin failed: %1").arg(QString::fromLocal8Bit(lpadmin.readAll())));
    return true;
  }

  ~TPrivateSpooler() {
    if (cupsd_.state() != QProcess::NotRunning) {
      cupsd_.terminate();
      if (!cupsd_.waitForFinished(5000)) cupsd_.kill();
      cupsd_.waitForFinished(3000);
    }
  }

  QString Server() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
  QString Log() const {
    QFile f(root_ + QStringLiteral("/log/error_log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(2000)) : QString();
  }
  static QString CupsdPath() {
    return QFile::exists(QStringLiteral("/usr/sbin/cupsd")) ? QStringLiteral("/usr/sbin/cupsd") : QStringLiteral("cupsd");
  }

 private:
  static bool Fail(QString& why, const QString& text) {
    why = text;
    return false;
  }
  QTemporaryDir dir_;
  QString root_;
  quint16 port_ = 0;
  QProcess cupsd_;
};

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
  f.close();
  QProcess cli;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
