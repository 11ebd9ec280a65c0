// stikora-cli send: a command file through the port layer to each kind of target that runs
// here without special hardware.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/CliRun.h"
#include "printing/ports/PortTestSupport.h"

namespace stikora {
namespace {

// Sends a file of sample bytes through the command-line program to a file, a network server, a
// device path and a serial line, and checks that the same bytes arrive. The fixture writes that
// file before each test; Send puts it and a target on the command line, and Run starts the
// program, waits for it and returns its exit code and output. Other tests expect a failure, where
// the exit code tells a refused command line (2) from a target or input file that could not be
// used (1).
struct TCliRun {
  // Keeps -1 if the program cannot be started or overruns its time, a value that none of the tests
  // expects.
  int exitCode = -1;
  QString output;
};

class CliSend : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    commands = dir.filePath(QStringLiteral("label.txt"));
    QFile f(commands);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is flushed and closed when f goes out of scope at the end of SetUp, before a test
    // starts the program that reads it.
    f.write(bytes);
  }
  TCliRun Run(const QStringList& args) {
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("STIKORA_CONFIG_DIR"), dir.path());
    cli.setProcessEnvironment(env);
    // Standard error is folded into standard output, so a test finds a message in output whichever
    // stream the program wrote it to.
    cli.setProcessChannelMode(QProcess::MergedChannels);
    cli.start(QStringLiteral(STIKORA_CLI_PATH), args);
    TCliRun run;
    if (!cli.waitForFinished(60000)) return run;
    run.exitCode = cli.exitCode();
    run.output = QString::fromLocal8Bit(cli.readAll());
    return run;
  }
  // Extra options follow the target, so a test can add to the command line but not leave out the
  // file or the port.
  TCliRun Send(const QString& target, QStringList more = {}) {
    return Run(QStringList{QStringLiteral("send"), commands, QStringLiteral("--port"), target} + more);
  }
  QByteArray FileBytes(const QString& path) {
    QFile f(path);
    // The placeholder differs from the 2000 sample bytes, so a missing file shows up as a failed
    // comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  QTemporaryDir dir;
  QString commands;
  // Initialised with the fixture object, so the bytes are ready when SetUp writes them, and const,
  // so the tests compare with exactly what was sent.
  const QByteArray bytes = test::SampleBytes(2000);
};

TEST_F(CliSend, ToAFileAppends) {
  const QString out = dir.filePath(QStringLiteral("out.txt"));
  EXPECT_EQ(Send(QStringLiteral("file:") + out).exitCode, 0);
  EXPECT_EQ(Send(QStringLiteral("file:") + out).exitCode, 0);
  // Two sends leave 4000 bytes, the first job intact in front of the second.
  EXPECT_EQ(FileBytes(out), bytes + bytes);
}

TEST_F(CliSend, ToANetworkPrinter) {
  test::TTcpCapture printer;
  const TCliRun run = Send(QStringLiteral("tcp:127.0.0.1:%1").arg(printer.Port()));
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  ASSERT_TRUE(printer.WaitForClosed(1, 5000));
  EXPECT_EQ(printer.Bytes(), bytes);
  // The program must report a connection that nobody accepts, and not count the bytes as sent.
  const TCliRun refused = Send(QStringLiteral("tcp:127.0.0.1:%1").arg(test::FreeTcpPort()));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.output.contains(QStringLiteral("send failed")));
}

TEST_F(CliSend, NetRateZeroSendsWithoutPausing) {
  // At the configured one byte per second the 2000 bytes would keep the port waiting for over
  // half an hour after the send; --net-rate 0 lets it close at once.
  ASSERT_TRUE(test::WriteCrawlingNetworkPace(dir.path()));
  test::TTcpCapture printer;
  const TCliRun run =
      Send(QStringLiteral("tcp:127.0.0.1:%1").arg(printer.Port()), {QStringLiteral("--net-rate"), QStringLiteral("0")});
  // A paced send would pass the 60 seconds that Run allows and show up here as -1.
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  ASSERT_TRUE(printer.WaitForClosed(1, 5000));
  EXPECT_EQ(printer.Bytes(), bytes);
}

TEST_F(CliSend, ToAUsbPrinterDeviceFile) {
  const QString device = dir.filePath(QStringLiteral("lp0"));
  // The device path has to exist beforehand: the port does not create it, as the failing call with
  // lp9 below shows.
  QFile(device).open(QIODevice::WriteOnly);
  EXPECT_EQ(Send(QStringLiteral("usblp:") + device).exitCode, 0);
  EXPECT_EQ(FileBytes(device), bytes);
  const TCliRun missing = Send(QStringLiteral("usblp:") + dir.filePath(QStringLiteral("lp9")));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.output.contains(QStringLiteral("USB is not open!")));
}

TEST_F(CliSend, ToASerialLine) {
  test::TSocatPair pair;
  // Skipping marks the test as not run on a machine without socat, where a plain return would
  // count as a pass.
  if (!test::HaveProgram(QStringLiteral("socat"))) GTEST_SKIP() << "socat is not installed";
  ASSERT_TRUE(pair.Start(dir.path()));
  // Opened ahead of the send, so the printer's end is held open when data arrives. O_NONBLOCK
  // keeps the open and later reads from hanging on a silent line.
  const int printerFd = ::open(pair.B().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(printerFd, 0);
  const TCliRun run = Send(QStringLiteral("serial:") + pair.A(),
                           {QStringLiteral("--baud"), QStringLiteral("9600"), QStringLiteral("--flow"), QStringLiteral("xon")});
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_EQ(test::ReadFd(printerFd, bytes.size(), 5000), bytes);
  ::close(printerFd);
}

TEST_F(CliSend, AParallelPortThatIsNotThereFails) {
  // The path lies in the new temporary directory, where nothing of that name exists, so the result
  // does not depend on the machine's own ports.
  const TCliRun run = Send(QStringLiteral("parport:") + dir.filePath(QStringLiteral("parport0")));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.output.contains(QStringLiteral("ConnectSCM: Error #2"))) << run.output.toStdString();
}

TEST_F(CliSend, BadArgumentsAreRejected) {
  struct Row {
    QStringList args;
    int exitCode;
  } rows[] = {
      {{QStringLiteral("send"), commands}, 2},                                      // no target
      {{QStringLiteral("send"), QStringLiteral("--port"), QStringLiteral("file:x")}, 2},  // no file
      {{QStringLiteral("send"), commands, QStringLiteral("--port"), QStringLiteral("lpt:1")}, 2},
      {{QStringLiteral("send"), commands, QStringLiteral("--port"), QStringLiteral("tcp:h"), QStringLiteral("--parity"),
        QStringLiteral("mark")},
       2},
      {{QStringLiteral("send"), commands, QStringLiteral("--port"), QStringLiteral("file:x"), QStringLiteral("--net-rate"),
        QStringLiteral("-1")},
       2},
      {{QStringLiteral("send"), commands, QStringLiteral("--port"), QStringLiteral("file:x"), QStringLiteral("--net-rate")},
       2},
      {{QStringLiteral("send"), dir.filePath(QStringLiteral("none.txt")), QStringLiteral("--port"),
        QStringLiteral("file:x")},
       1},
  };
  // The rows go to Run directly, because Send would supply the file and target that some of them
  // leave out on purpose.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(Run(r.args).exitCode, r.exitCode);
  }
}

}  // namespace
}  // namespace stikora
