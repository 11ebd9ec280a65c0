// Printers that fail in the middle of a job, each the real part on loopback: a network printer
// that stops reading, a serial line whose other end goes away, a spooler queue stopped or
// deleted while the job is written. The designer's print command must end with the reason, the
// progress dialog gone, and the counters where the labels that went out left them.
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

#include "app/ui/DocumentCommands.h"
#include "data/VariableKind.h"
#include "document/ProgramDefaults.h"
#include "objects/OAText.h"
#include "PortTestSupport.h"
#include "printing/PrintContext.h"
#include "printing/PrintJobSupport.h"
#include "printing/ports/PortIO.h"
#include "printing/ui/FormPrint.h"
#include "PrivateSpooler.h"
#include "support/PlainLabel.h"

namespace stikora {
namespace {

// A label of `labels` forms: a long fixed text, so that each form carries some kilobytes, and
// a counter text that steps with every label.
class FaultyJob : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgramDefaults() = TProgramDefaults();
    doc = std::make_unique<TLabelDocument>(nullptr, nullptr, &prompt);
    auto plain = test::PlainLabel(800, 600);
    doc->NewFromDefaults(QStringLiteral("Faulty"));
    doc->SetPageSetup(plain->PageSetup());
    doc->SetZoom(100);
    doc->SetPrinterSetting(plain->PrinterSetting());
    auto& fixed = static_cast<TOAText&>(*doc->AddObject(std::make_unique<TOAText>(&doc->Objects())));
    fixed.SetUsePrnFont(1);
    fixed.SetText(QString(2000, u'F'));
    fixed.SetBounds(0, 0, 40, 20);
    doc->Variables().AddVariable(vkCounter);
    doc->Variables().Counters[0].Limit = QStringLiteral("999999");  // no wrap within a job
    auto& counter = static_cast<TOAText&>(*doc->AddObject(std::make_unique<TOAText>(&doc->Objects())));
    counter.SetUsePrnFont(1);
    counter.SetBounds(0, 30, 40, 20);
    counter.SetVarType(vkCounter);
    counter.SetVarName(doc->Variables().Counters[0].Name);
    start = Counter().toInt();
    PortIO().SetClock(&clock);
  }
  void TearDown() override {
    PortIO().SetClock(nullptr);
    PortIO().SetConfig(std::nullopt);
    PortIO().SetPrompt(nullptr);
  }

  void SetPortKind(int kind) {
    TPrinterSetting s = doc->PrinterSetting();
    s.SetPortKind(kind);
    doc->SetPrinterSetting(s);
  }

  // File > Print with `labels` labels; `duringJob` runs at the first form the job reports.
  void Print(int labels, std::function<void()> duringJob = {}) {
    QTimer::singleShot(0, [labels, duringJob] {
      auto* dialog = dynamic_cast<TFormPrint*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->edN()->setText(QString::number(labels));
      if (duringJob) QTimer::singleShot(0, duringJob);
      dialog->accept();
    });
    ASSERT_TRUE(PerformDocumentCommand(*doc, dmPrint, 1));
  }

  // The job's error message; the labels it says went out.
  QString Failure() const { return prompt.messages.isEmpty() ? QString() : prompt.messages.back(); }
  int LabelsSent() const {
    // The last number of the message, in whichever language it is shown.
    const auto match = QRegularExpression(QStringLiteral("(\\d+)\\D*$")).match(Failure());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
  }
  QString Counter() const { return doc->Variables().Counters[0].CurrentValue; }

  static bool ProgressDialogShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QProgressDialog*>(w) && w->isVisible()) return true;
    return false;
  }

  // Each finished job ends the same way: its reason told, the dialog gone, and the counter as
  // far as the labels that went out moved it.
  void ExpectEndedAfter(const QString& reason) {
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_TRUE(Failure().contains(reason)) << Failure().toStdString();
    EXPECT_FALSE(ProgressDialogShown());
    ASSERT_GE(LabelsSent(), 0) << Failure().toStdString();
    EXPECT_EQ(Counter(), QString::number(start + LabelsSent()));
  }

  test::NotingPrompt prompt;  // answers the retry question with OK, which is no Yes
  test::TFakeClock clock;  // the network pause after each send costs no time
  std::unique_ptr<TLabelDocument> doc;
  int start = 0;  // the counter's value before the job
};

// A printer on 127.0.0.1 that takes the first bytes of a job and then stops reading, without
// closing. Asked afterwards, it reads on to tell whether the program closed its end.
class TStallingPrinter {
 public:
  explicit TStallingPrinter(qsizetype takeFirst) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int small = 4096;  // a printer's small input buffer
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 1);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this, takeFirst] {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20000) <= 0) return;
      conn_ = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      char buf[4096];
      while (taken_ < takeFirst) {
        const ssize_t n = ::read(conn_, buf, std::min<size_t>(sizeof buf, static_cast<size_t>(takeFirst - taken_)));
        if (n <= 0) return;
        taken_ += n;
      }
    });
  }
  ~TStallingPrinter() {
    if (thread_.joinable()) thread_.join();
    if (conn_ >= 0) ::close(conn_);
    ::close(fd_);
  }
  quint16 Port() const { return port_; }
  // Reads what is left: true when the connection ends (the program closed it) within the time.
  bool ClosedByTheProgram(int timeoutMs) {
    thread_.join();
    if (conn_ < 0) return false;
    char buf[65536];
    for (;;) {
      pollfd p{conn_, POLLIN, 0};
      if (::poll(&p, 1, timeoutMs) <= 0) return false;
      if (::read(conn_, buf, sizeof buf) <= 0) return true;
    }
  }

 private:
  int fd_ = -1;
  int conn_ = -1;
  quint16 port_ = 0;
  std::atomic<qsizetype> taken_{0};
  std::thread thread_;
};

TEST_F(FaultyJob, ANetworkPrinterThatStopsReadingEndsTheJobWithTheTimeOutAndThePortClosed) {
  TStallingPrinter printer(3 * 2100);
  TPortConfig config;
  config.IpAddress = QStringLiteral("127.0.0.1");
  config.NetPort = printer.Port();
  config.NetWriteTimeoutMs = 1000;
  PortIO().SetConfig(config);
  SetPortKind(98);
  Print(300);
  ExpectEndedAfter(QStringLiteral("time-out"));
  // Some labels went out before the printer stopped, far from all of them.
  EXPECT_GE(LabelsSent(), 1);
  EXPECT_LT(LabelsSent(), 300);
  EXPECT_TRUE(printer.ClosedByTheProgram(5000));
}

TEST_F(FaultyJob, ASerialLineWhoseOtherEndIsKilledEndsTheJobWithoutHanging) {
  if (!test::HaveProgram(QStringLiteral("socat"))) GTEST_SKIP() << "socat is not installed";
  QTemporaryDir dir;
  test::TSocatPair pair;
  ASSERT_TRUE(pair.Start(dir.path()));
  const int printerFd = ::open(pair.B().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(printerFd, 0);
  TPortConfig config;
  config.Devices.insert(QStringLiteral("COM3"), pair.A());
  PortIO().SetConfig(config);
  SetPortKind(7);  // COM3
  // The printer takes about two labels, then its line goes away.
  const qint64 socat = pair.Pid();
  std::thread cut([printerFd, socat] {
    test::ReadFd(printerFd, 2 * 2100, 20000);
    ::kill(static_cast<pid_t>(socat), SIGKILL);
  });
  Print(20);
  cut.join();
  ::close(printerFd);
  ASSERT_GE(prompt.messages.size(), 2);
  // The retry question came first and was answered No.
  EXPECT_TRUE(prompt.messages.front().contains(QStringLiteral("发送出错"))) << prompt.messages.front().toStdString();
  ExpectEndedAfter(pair.A());
  EXPECT_LT(LabelsSent(), 20);
}

TEST_F(FaultyJob, AnExportCutOffByTheNetworkPrinterLeavesTheNextPrintAnOrdinaryForm) {
  // An export of some hundred kilobytes, far more than the sockets hold: the printer hangs up
  // after its first kilobyte, so the export fails before its form end.
  for (int i = 0; i < 150; ++i) {
    auto& t = static_cast<TOAText&>(*doc->AddObject(std::make_unique<TOAText>(&doc->Objects())));
    t.SetUsePrnFont(1);
    t.SetText(QString(2000, u'E'));
    t.SetBounds(0, 0, 40, 20);
  }
  SetPortKind(98);
  TPortConfig config;
  config.IpAddress = QStringLiteral("127.0.0.1");
  config.NetWriteTimeoutMs = 5000;
  {
    test::TTcpCapture hangingUp(1000);
    config.NetPort = hangingUp.Port();
    PortIO().SetConfig(config);
    PortIO().SetPrompt(&prompt);  // the retry question is answered No
    TPortIOJobPort port(PortIO());
    TPrintJobEnv env{PrintContext(), &port, nullptr, &prompt, {}};
    ASSERT_EQ(ExportToPrinter(*doc, env), TPrintOutcome::SendFailed);
    ASSERT_TRUE(hangingUp.WaitForClosed(1, 5000));
    EXPECT_TRUE(hangingUp.Bytes().startsWith("FK\"ZA21ROD\"")) << "it was an export";
  }
  EXPECT_FALSE(PrintContext().ExportToPrinter());

  // The next ordinary print sends ordinary forms: no stored-form start, a quantity at the end.
  test::TTcpCapture printer;
  config.NetPort = printer.Port();
  PortIO().SetConfig(config);
  prompt.messages.clear();
  Print(1);
  EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join(u'\n').toStdString();
  ASSERT_TRUE(printer.WaitForClosed(1, 10000));
  const QStringList forms = test::Outline(printer.Bytes()).filter(QRegularExpression(QStringLiteral("^(P|FE|FK)")));
  EXPECT_EQ(forms, QStringList({QStringLiteral("P1")}));
}

class FaultySpooler : public FaultyJob {
 protected:
  void SetUp() override {
    if (!test::HaveProgram(test::TPrivateSpooler::CupsdPath()) || !test::HaveProgram(QStringLiteral("lpadmin")))
      GTEST_SKIP() << "cupsd or lpadmin is not installed";
    FaultyJob::SetUp();
    QString why;
    ASSERT_TRUE(spooler.Start(printer.Port(), why)) << why.toStdString();
    PortIO().SetConfig(TPortConfig{});  // the queue "KRN-Transfer"
    SetPortKind(99);
  }
  // Runs a CUPS administration command against the private spooler.
  void Admin(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, QStringList{QStringLiteral("-h"), spooler.Server()} + arguments);
    ASSERT_TRUE(p.waitForFinished(20000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
  }

  test::TTcpCapture printer;
  test::TPrivateSpooler spooler;
};

TEST_F(FaultySpooler, AQueueStoppedDuringTheJobGivesTheSpoolersReasonAndPrintsNothing) {
  if (!test::HaveProgram(QStringLiteral("cupsdisable"))) GTEST_SKIP() << "cupsdisable is not installed";
  Print(5, [this] { Admin(QStringLiteral("cupsdisable"), {QStringLiteral("-r"), QStringLiteral("Out of labels"), QStringLiteral("KRN-Transfer")}); });
  ExpectEndedAfter(QStringLiteral("Out of labels"));
  EXPECT_EQ(LabelsSent(), 0);
  EXPECT_EQ(Counter(), QString::number(start));
  // Withdrawn: starting the queue again prints nothing of it.
  Admin(QStringLiteral("cupsenable"), {QStringLiteral("KRN-Transfer")});
  QThread::msleep(1000);
  EXPECT_TRUE(printer.Bytes().isEmpty());
}

TEST_F(FaultySpooler, AQueueDeletedDuringTheJobGivesTheSpoolersReason) {
  Print(5, [this] { Admin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("KRN-Transfer")}); });
  ExpectEndedAfter(QStringLiteral("KRN-Transfer"));
  EXPECT_EQ(LabelsSent(), 0);
}

}  // namespace
}  // namespace stikora
