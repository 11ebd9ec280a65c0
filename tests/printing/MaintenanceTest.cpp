// The maintenance and calibration commands: each reaches a printer on a serial line, on the
// network, through the spooler and on a USB printer file as exactly its bytes.
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "CupsServer.h"
#include "document/PrinterSettingRecord.h"
#include "ports/PortTestSupport.h"
#include "printing/Maintenance.h"
#include "printing/ports/PortIO.h"

namespace stikora {
namespace {

using test::TScriptedPrompt;
using test::TTcpCapture;

struct TCommandCase {
  TMaintenanceCommand command;
  QByteArray bytes;
  const char* failure;
};
// CheckPaper and Calibrate send the same bytes, so only the error text tells these two rows apart.
const TCommandCase kCommands[] = {
    {TMaintenanceCommand::SelfTest, QByteArray("\x02Z"), "Self test page command error"},
    {TMaintenanceCommand::ResetSettings, QByteArray("\x02Kr"), "Reset settings command error"},
    {TMaintenanceCommand::CheckPaper, QByteArray("\x02JC"), "Check paper command error"},
    {TMaintenanceCommand::Calibrate, QByteArray("\x02JC"), "Calibrate the Label command error"},
};

// Kinds used below: 5 is COM1, 6 is COM2, 13 is USB1, 98 is the network address and 99 the spooler
// queue. A device name put in TPortConfig must match the kind chosen here.
TPrinterSetting SettingOnPort(int kind) {
  TPrinterSetting s;
  s.ApplyDefaults();
  s.SetPortKind(kind);
  return s;
}

// The port configuration of a network printer listening on 127.0.0.1:port.
TPortConfig NetworkPrinterAt(quint16 port) {
  TPortConfig config;
  config.IpAddress = QStringLiteral("127.0.0.1");
  config.NetPort = port;
  return config;
}

QStringList Texts(const TScriptedPrompt& prompt) {
  QStringList out;
  for (const auto& asked : prompt.Asked) out << asked.Text;
  return out;
}

TEST(Maintenance, EachCommandReachesASerialPrinterAsItsBytes) {
  if (!test::HaveProgram(QStringLiteral("socat"))) GTEST_SKIP() << "socat is not installed";
  QTemporaryDir dir;
  test::TSocatPair pair;
  ASSERT_TRUE(pair.Start(dir.path()));
  // The test holds the far end of the pair open before the first send. O_NOCTTY keeps the terminal
  // from becoming the test's controlling one, and O_NONBLOCK keeps a silent line from blocking a
  // read.
  const int printer = ::open(pair.B().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(printer, 0);
  TPortIO io;
  TPortConfig config;
  config.Devices.insert(QStringLiteral("COM2"), pair.A());
  io.SetConfig(config);
  TScriptedPrompt prompt;
  for (const TCommandCase& c : kCommands) {
    SCOPED_TRACE(c.failure);
    EXPECT_TRUE(SendMaintenanceCommand(c.command, io, SettingOnPort(6), &prompt));
    // Nothing follows the bytes: asking for one more times out with just them.
    EXPECT_EQ(test::ReadFd(printer, c.bytes.size() + 1, 500), c.bytes);
  }
  EXPECT_TRUE(prompt.Asked.empty());
  EXPECT_EQ(io.ComHandle(), -1) << "the port is closed after each command";
  ::close(printer);
}

TEST(Maintenance, EachCommandReachesANetworkPrinterAsItsBytes) {
  TScriptedPrompt prompt;
  for (const TCommandCase& c : kCommands) {
    SCOPED_TRACE(c.failure);
    // A new listener and TPortIO for each row, so the captured bytes belong to one command.
    TTcpCapture printer;
    TPortIO io;
    io.SetConfig(NetworkPrinterAt(printer.Port()));
    EXPECT_TRUE(SendMaintenanceCommand(c.command, io, SettingOnPort(98), &prompt));
    // The bytes are compared only once the connection has closed, when nothing more can follow
    // them.
    ASSERT_TRUE(printer.WaitForClosed(1, 5000));
    EXPECT_EQ(printer.Bytes(), c.bytes);
  }
  EXPECT_TRUE(prompt.Asked.empty());
}

TEST(Maintenance, TheDriverPortSendsARawSpoolerDocument) {
  TTcpCapture printer;
  test::TCupsServer server;
  test::TCupsOptions options;
  // The queue name has to equal the one a default TPortConfig carries; its socket URI passes the
  // job on to the listener above.
  options.queues = {{"KRN-Transfer", "socket://127.0.0.1:" + std::to_string(printer.Port())}};
  std::string why;
  ASSERT_TRUE(server.Start(options, why)) << why;
  TPortIO io;
  io.SetConfig(TPortConfig{});  // the queue "KRN-Transfer"
  TScriptedPrompt prompt;
  EXPECT_TRUE(SendMaintenanceCommand(TMaintenanceCommand::Calibrate, io, SettingOnPort(99), &prompt));
  ASSERT_TRUE(printer.WaitForClosed(1, 30000)) << server.Log();
  EXPECT_EQ(printer.Bytes(), QByteArray("\x02JC"));
  EXPECT_TRUE(prompt.Asked.empty());
}

TEST(Maintenance, UsbBytesGoOutAtOnceAndLeaveNothingForTheNextForm) {
  QTemporaryDir dir;
  const QString device = dir.filePath(QStringLiteral("lp0"));
  QFile file(device);
  // Creates the empty file that plays the printer, then closes it so the same QFile can be opened
  // for reading later.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  TPortIO io;
  TPortConfig config;
  config.Devices.insert(QStringLiteral("USB1"), device);
  io.SetConfig(config);
  io.SendCommands(13, "collected, never flushed");
  TScriptedPrompt prompt;
  EXPECT_TRUE(SendMaintenanceCommand(TMaintenanceCommand::SelfTest, io, SettingOnPort(13), &prompt));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The text collected earlier goes out ahead of the command: 24 characters, then the two bytes of
  // the self test.
  EXPECT_EQ(file.readAll(), QByteArray("collected, never flushed\x02Z"));
  EXPECT_TRUE(io.UsbBuffer().isEmpty());
  // With the buffer empty and collecting switched on, the next form starts from nothing.
  EXPECT_TRUE(io.UsbAccumulate());
}

TEST(Maintenance, APrintFileChoiceDoesNotCatchTheCommand) {
  QTemporaryDir dir;
  TPrintToFile file;
  file.Enabled = file.SaveBoxChecked = true;
  file.FileName = dir.filePath(QStringLiteral("job.txt"));
  TTcpCapture printer;
  TPortIO io;
  io.SetConfig(NetworkPrinterAt(printer.Port()));
  io.SetPrintToFile(file);
  TScriptedPrompt prompt;
  EXPECT_TRUE(SendMaintenanceCommand(TMaintenanceCommand::ResetSettings, io, SettingOnPort(98), &prompt));
  ASSERT_TRUE(printer.WaitForClosed(1, 5000));
  EXPECT_EQ(printer.Bytes(), QByteArray("\x02Kr"));
  // The bytes at the listener and the absent file together show that the command went round the
  // print-to-file choice.
  EXPECT_FALSE(QFile::exists(file.FileName));
  EXPECT_TRUE(io.PrintToFile().Enabled) << "the print dialog's choice stays for the next job";
}

TEST(Maintenance, AFailedOpenIsToldAndTheSendStillTried) {
  for (const TCommandCase& c : kCommands) {
    SCOPED_TRACE(c.failure);
    TPortIO io;
    TPortConfig config;
    // Kind 5 opens COM1, and this path does not exist, so the open fails in every round.
    config.Devices.insert(QStringLiteral("COM1"), QStringLiteral("/nonexistent/ttyS0"));
    io.SetConfig(config);
    TScriptedPrompt prompt;  // answers No to the retry question
    EXPECT_FALSE(SendMaintenanceCommand(c.command, io, SettingOnPort(5), &prompt));
    // The port error, the retry question of the first byte, then the command's own error.
    const QStringList texts = Texts(prompt);
    // An ASSERT, because the lines below index up to the third entry and would read past a shorter
    // list.
    ASSERT_EQ(texts.size(), 3) << texts.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(texts[0], QStringLiteral("Port open error"));
    EXPECT_EQ(prompt.Asked[1].ButtonSet, TUserPrompt::Buttons::YesNo);
    EXPECT_EQ(texts[2], QLatin1String(c.failure));
    // `prompt` is declared after `io` and so destroyed first; a pointer left in `io` would dangle.
    EXPECT_EQ(io.Prompt(), nullptr) << "the prompt was only lent";
  }
}

}  // namespace
}  // namespace stikora
