// stikora-cli print: a sample label through the print job to a network printer.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>

#include "app/CliRun.h"
#include "printing/ports/PortTestSupport.h"
#include "printing/ports/PrivateSpooler.h"

namespace stikora {
namespace {

// Runs the command-line program as a child process, prints a sample label to files, servers and
// device paths, and compares the bytes that arrive. The fixture first builds the label in a
// temporary directory that also serves as the program's configuration folder. Print puts the label
// in front of a test's arguments and passes them to Run, which returns the exit code and error
// text; Forms then cuts the captured stream into single labels. A capturing server has to exist
// before the print, because its port number is part of the target, and its bytes are read after
// the connection has closed.
struct TCliRun {
  // Stays -1 when the program does not start or does not finish in time, so a check for 0, 1 or 2
  // cannot pass by accident.
  int exitCode = -1;
  QString errors;
};

// GoogleTest makes a new instance for each test, so a counter moved or a registry file written by
// one test does not reach the next.
class CliPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    label = dir.filePath(QStringLiteral("Product.zkf"));
    const TCliRun built = Run({QStringLiteral("build"), QStringLiteral(STIKORA_SOURCE_DIR "/tools/samples/Product.json"),
                               QStringLiteral("-o"), label});
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a label
    // that was not built.
    ASSERT_EQ(built.exitCode, 0) << built.errors.toStdString();
  }
  TCliRun Run(const QStringList& args, const QString& cupsServer = {}) {
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("STIKORA_CONFIG_DIR"), dir.path());
    // Without a server name the child keeps whatever CUPS_SERVER it inherits.
    if (!cupsServer.isEmpty()) env.insert(QStringLiteral("CUPS_SERVER"), cupsServer);
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(STIKORA_CLI_PATH), args);
    TCliRun run;
    // On a timeout the untouched result goes back, and the QProcess destructor kills the child.
    if (!cli.waitForFinished(120000)) return run;
    run.exitCode = cli.exitCode();
    run.errors = QString::fromLocal8Bit(cli.readAllStandardError());
    return run;
  }
  TCliRun Print(const QStringList& more, const QString& cupsServer = {}) {
    return Run(QStringList{QStringLiteral("print"), label} + more, cupsServer);
  }
  static QByteArray FileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened must not look like an empty one, or it would equal an empty
    // expected stream.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  QTemporaryDir dir;
  QString label;
};

// The forms of a stream: everything up to and including each "P1,<q>" line.
QList<QByteArray> Forms(const QByteArray& bytes) {
  QList<QByteArray> forms;
  qsizetype start = 0, at = 0;
  // The match includes the line break before P1, so "P1," in the middle of a line does not end a
  // form.
  while ((at = bytes.indexOf("\r\nP1,", at)) >= 0) {
    // The search for the closing LF starts at the P, past the line break just matched. In
    // "N\r\nP1,1\r\n" the match is at 1, the search starts at 3 and finds the LF at 8, so the form
    // ends before 9.
    const qsizetype end = bytes.indexOf('\n', at + 2) + 1;
    forms << bytes.mid(start, end - start);
    start = at = end;
  }
  // Bytes after the last P1 line are not returned; a caller that cares has to compare the joined
  // length with the input.
  return forms;
}

TEST_F(CliPrint, TwentyCounterLabelsToANetworkPrinter) {
  test::TTcpCapture printer;
  const TCliRun run = Print({QStringLiteral("--port"), QStringLiteral("tcp:127.0.0.1:%1").arg(printer.Port()),
                             QStringLiteral("-n"), QStringLiteral("20")});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_TRUE(run.errors.contains(QStringLiteral("sent 20 of 20")));
  ASSERT_TRUE(printer.WaitForClosed(1, 10000));
  const QByteArray bytes = printer.Bytes();
  const QList<QByteArray> forms = Forms(bytes);
  // Fatal, because the loop below indexes forms up to 19.
  ASSERT_EQ(forms.size(), 20);
  EXPECT_EQ(Forms(bytes).join().size(), bytes.size());  // nothing after the last form
  // The data must be digits only and close the line, and [^\r]* keeps the match within a single
  // line.
  const QRegularExpression barcodeData(QStringLiteral("\r\nB[^\r]*,\"(\\d+)\"\r\n"));
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    const QByteArray& form = forms[i];
    // Each label its own form: header, downloads, objects, form end.
    EXPECT_TRUE(form.startsWith("N\r\n")) << form.left(20).toStdString();
    EXPECT_TRUE(form.endsWith("P1,1\r\n"));
    // Latin-1 turns each byte into one character, so graphic data in the form cannot upset the
    // conversion.
    const QRegularExpressionMatch m = barcodeData.match(QString::fromLatin1(form));
    ASSERT_TRUE(m.hasMatch());
    // The counter starts at 0001 and steps once per label.
    EXPECT_EQ(m.captured(1), QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')));
    // The fixed title is stored in the printer once; the counter text changes every label.
    EXPECT_EQ(form.count("GM\"Title\""), i == 0 ? 1 : 0);
    EXPECT_EQ(form.count("GM\"Serial\""), 1);
  }
}

TEST_F(CliPrint, NetRateZeroOverridesTheConfiguredPace) {
  // At the configured one byte per second the port would wait hours after the first form.
  ASSERT_TRUE(test::WriteCrawlingNetworkPace(dir.path()));
  test::TTcpCapture printer;
  const TCliRun run = Print({QStringLiteral("--port"), QStringLiteral("tcp:127.0.0.1:%1").arg(printer.Port()),
                             QStringLiteral("-n"), QStringLiteral("3"), QStringLiteral("--net-rate"), QStringLiteral("0")});
  // A job held to the configured pace would outlast the 120 seconds that Run allows and come back
  // as -1.
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  ASSERT_TRUE(printer.WaitForClosed(1, 10000));
  EXPECT_EQ(Forms(printer.Bytes()).size(), 3);
}

TEST_F(CliPrint, EveryDownloadWhenAskedAndCopiesOfEachLabel) {
  const QString out = dir.filePath(QStringLiteral("out.txt"));
  ASSERT_EQ(Print({QStringLiteral("--port"), QStringLiteral("file:") + out, QStringLiteral("-n"), QStringLiteral("2"),
                   QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("--download-every-label")})
                .exitCode,
            0);
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // Two labels in two copies make four forms: 0001 twice and 0002 twice. The title is downloaded
  // in all four, where a job without the option stores it once.
  EXPECT_EQ(Forms(bytes).size(), 4);
  EXPECT_EQ(bytes.count("GM\"Title\""), 4);
  EXPECT_EQ(bytes.count(",\"0001\"\r\n"), 2);
  EXPECT_EQ(bytes.count(",\"0002\"\r\n"), 2);
}

// The same job reaches the printer byte for byte through every kind of port.
TEST_F(CliPrint, EveryPortKindCarriesTheSameJob) {
  // The counters stay where they are, so that every port gets the same labels.
  const QStringList job = {QStringLiteral("-n"), QStringLiteral("3"), QStringLiteral("--no-save")};
  // Uses EXPECT, so after a failed print the byte comparison still runs and shows how much
  // arrived.
  const auto print = [&](const QString& target, const QString& cupsServer = {}) {
    const TCliRun run = Print(QStringList{QStringLiteral("--port"), target} + job, cupsServer);
    EXPECT_EQ(run.exitCode, 0) << target.toStdString() << ": " << run.errors.toStdString();
  };
  const QString file = dir.filePath(QStringLiteral("job.txt"));
  print(QStringLiteral("file:") + file);
  const QByteArray expected = FileBytes(file);
  // The file's content is the yardstick for the other ports. Without this check they could all
  // agree on an empty or shortened stream.
  ASSERT_EQ(Forms(expected).size(), 3);

  {
    SCOPED_TRACE("usb printer device");
    const QString device = dir.filePath(QStringLiteral("lp0"));
    // An ordinary file takes the place of the device node and is created before the print opens
    // it.
    QFile(device).open(QIODevice::WriteOnly);
    print(QStringLiteral("usblp:") + device);
    EXPECT_EQ(FileBytes(device), expected);
  }
  {
    SCOPED_TRACE("network");
    test::TTcpCapture printer;
    print(QStringLiteral("tcp:127.0.0.1:%1").arg(printer.Port()));
    ASSERT_TRUE(printer.WaitForClosed(1, 10000));
    EXPECT_EQ(printer.Bytes(), expected);
  }
  if (test::HaveProgram(QStringLiteral("socat"))) {
    SCOPED_TRACE("serial line");
    test::TSocatPair pair;
    ASSERT_TRUE(pair.Start(dir.path()));
    // The printer's end is opened before the print starts. O_NOCTTY keeps the line from becoming
    // the test's controlling terminal, and O_CLOEXEC keeps the descriptor out of the child
    // process.
    const int printerFd = ::open(pair.B().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(printerFd, 0);
    print(QStringLiteral("serial:") + pair.A());
    EXPECT_EQ(test::ReadFd(printerFd, expected.size(), 10000), expected);
    ::close(printerFd);
  }
  // Both programs are needed; where one is absent this block is passed over and the other ports
  // still count.
  if (test::HaveProgram(test::TPrivateSpooler::CupsdPath()) && test::HaveProgram(QStringLiteral("lpadmin"))) {
    SCOPED_TRACE("spooler queue");
    test::TTcpCapture printer;
    test::TPrivateSpooler spooler;
    QString why;
    ASSERT_TRUE(spooler.Start(printer.Port(), why)) << why.toStdString();
    // Run hands the server on as CUPS_SERVER, which leads the child to this spooler and not to the
    // machine's own.
    print(QStringLiteral("cups:KRN-Transfer"), spooler.Server());
    // One spooler document for the whole job.
    ASSERT_TRUE(printer.WaitForClosed(1, 60000)) << spooler.Log().toStdString();
    EXPECT_EQ(printer.Bytes(), expected);
  }
}

// Exit code 2 stands for arguments or a label the program will not work with, 1 for a printer that
// could not be opened.
TEST_F(CliPrint, WrongUseIsRefused) {
  struct Case {
    QStringList args;
    int exitCode;
    const char* says;
  } cases[] = {
      {{QStringLiteral("-n"), QStringLiteral("many")}, 2, "-n needs a whole number"},
      {{QStringLiteral("-m"), QStringLiteral("0")}, 2, "-m needs"},
      {{QStringLiteral("--records"), QStringLiteral("2,x")}, 2, "--records takes"},
      {{QStringLiteral("--port"), QStringLiteral("nowhere")}, 2, "has no kind"},
      {{QStringLiteral("--net-rate"), QStringLiteral("fast")}, 2, "--net-rate needs"},
      {{QStringLiteral("--quantity-field"), QStringLiteral("Qty")}, 2, "data source"},
      {{QStringLiteral("--port"), QStringLiteral("tcp:127.0.0.1:%1").arg(test::FreeTcpPort())}, 1,
       "could not be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const TCliRun run = Print(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(run.errors.contains(QString::fromLatin1(c.says))) << run.errors.toStdString();
  }
  // Goes through Run, since Print would insert the label that was built.
  EXPECT_EQ(Run({QStringLiteral("print"), dir.filePath(QStringLiteral("missing.zkf"))}).exitCode, 2);
}

}  // namespace
}  // namespace stikora
