// The parts of the port layer that need no device: port kinds, configuration, the retry
// question, print to file and command-line targets.
#include <QFile>
#include <QTemporaryDir>
#include <limits>
#include <gtest/gtest.h>

#include "base/Language.h"
#include "document/PrinterSettingRecord.h"
#include "PortTestSupport.h"
#include "printing/JobPort.h"
#include "printing/ports/PortIO.h"
#include "printing/ports/PortTarget.h"
#include "printing/ports/RetryQuestion.h"

namespace stikora {
namespace {

// The rows sit on both sides of each range end: 0 to 3 is parallel, 5 to 12 serial, 13 to 20 usblp
// and 21 to 28 a USB device. The first three families number from one, so 12 gives 12 - 5 + 1 = 8,
// while USB devices number from zero, so 28 gives 28 - 21 = 7.
TEST(PortKinds, FamiliesAndNumbers) {
  struct Row {
    int kind;
    TPortFamily family;
    int number;
  } rows[] = {
      {0, TPortFamily::Parallel, 1},  {3, TPortFamily::Parallel, 4},  {4, TPortFamily::None, 0},
      {5, TPortFamily::Serial, 1},    {12, TPortFamily::Serial, 8},   {13, TPortFamily::Usblp, 1},
      {20, TPortFamily::Usblp, 8},    {21, TPortFamily::UsbDevice, 0}, {28, TPortFamily::UsbDevice, 7},
      {29, TPortFamily::None, 0},     {97, TPortFamily::None, 0},     {98, TPortFamily::Network, 0},
      {99, TPortFamily::Driver, 0},   {100, TPortFamily::None, 0},    {-1, TPortFamily::None, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    EXPECT_EQ(PortFamilyOf(r.kind), r.family);
    EXPECT_EQ(PortNumberOf(r.kind), r.number);
  }
}

TEST(PortSetting, ReadsTheLineFieldsOfTheRecord) {
  // COM2, 115200 baud, 7 data bits, one stop bit, even parity, XON/XOFF, LPT at 0x278,
  // little-endian at their offsets.
  QByteArray bytes(40, '\0');
  bytes[1] = 6;
  bytes[4] = char(0x00), bytes[5] = char(0xC2), bytes[6] = char(0x01);
  bytes[8] = 7;
  bytes[12] = 2;
  bytes[16] = 0;
  bytes[20] = char(0x78), bytes[21] = char(0x02);
  const TPortSetting s = PortSettingOf(TPrinterSetting::FromBytes(bytes));
  EXPECT_EQ(s.PortKind, 6);
  EXPECT_EQ(s.BaudRate, 115200);
  EXPECT_EQ(s.DataBits, 7);
  EXPECT_EQ(s.StopBits, 0);
  EXPECT_EQ(s.Parity, 2);
  EXPECT_EQ(s.FlowControl, 0);
  EXPECT_EQ(s.LptAddress, 0x278);

  TPrinterSetting record;
  // A negative rate must survive the round trip: the field is a signed 32-bit value, and -38400 is
  // 0xFFFF6A00, stored as 00 6A FF FF.
  record.SetBaudRate(-38400);
  record.SetLptAddress(0x378);
  EXPECT_EQ(record.BaudRate(), -38400);
  // The explicit length is needed because the first byte is NUL; without it the expected value
  // would be empty.
  EXPECT_EQ(record.ToBytes().mid(4, 4), QByteArray("\x00\x6a\xff\xff", 4));
  EXPECT_EQ(record.ToBytes().mid(20, 4), QByteArray("\x78\x03\x00\x00", 4));
}

// Opening a kind without a transport fails, yet a send to it returns true. A true from
// SendCommands therefore does not prove that bytes left the program; the result of OpenPrinterPort
// has to be checked for that.
TEST(PortKinds, KindFourOpensNothingAndSendsNothing) {
  TPortIO io;
  TPortSetting s;
  s.PortKind = 4;
  EXPECT_FALSE(io.OpenPrinterPort(s));
  EXPECT_EQ(io.OpenFamily(), TPortFamily::None);
  EXPECT_TRUE(io.SendCommands(4, "N\r\n"));
  // Kinds without a transport count as sent as well.
  EXPECT_TRUE(io.SendCommands(50, "N\r\n"));
  s.PortKind = 50;
  EXPECT_FALSE(io.OpenPrinterPort(s));
}

TEST(PortConfig, TheNetworkPaceComesFromTheProgramSettings) {
  QTemporaryDir dir;
  // The variable belongs to the whole process, so its old value is kept and put back at the end;
  // later tests would otherwise look in the temporary folder.
  const QByteArray before = qgetenv("STIKORA_CONFIG_DIR");
  qputenv("STIKORA_CONFIG_DIR", dir.path().toLocal8Bit());
  // Zero is a valid rate and is kept, while an absent, negative or non-numeric value falls back to
  // 6000.
  struct Row {
    const char* settings;
    int expected;
  } rows[] = {
      {"", 6000},
      {"[Network]\nBytesPerSecond=0\n", 0},
      {"[Network]\nBytesPerSecond=115200\n", 115200},
      {"[Network]\nBytesPerSecond=-5\n", 6000},
      {"[Network]\nBytesPerSecond=fast\n", 6000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.settings);
    // The rate goes into registry.ini in the folder named by the variable, not into the
    // DriverPortName.ini passed to Load. Truncating drops the text of the row before.
    QFile f(dir.filePath(QStringLiteral("registry.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(r.settings);
    f.close();
    EXPECT_EQ(TPortConfig::Load(dir.filePath(QStringLiteral("DriverPortName.ini"))).NetBytesPerSecond, r.expected);
  }
  if (before.isNull())
    qunsetenv("STIKORA_CONFIG_DIR");
  else
    qputenv("STIKORA_CONFIG_DIR", before);
  // The pause is bytes * 1000 / rate: 600 * 1000 / 6000 = 100 ms.
  EXPECT_EQ(NetPauseMs(6000, 600), 100);
  // 5 * 1000 / 6000 is below one millisecond, and the fraction is dropped.
  EXPECT_EQ(NetPauseMs(6000, 5), 0);
  EXPECT_EQ(NetPauseMs(0, 1 << 30), 0);
  // 2^40 bytes at one byte a second is more milliseconds than an int can hold, so the result stops
  // at the largest int instead of wrapping.
  EXPECT_EQ(NetPauseMs(1, qint64(1) << 40), std::numeric_limits<int>::max());
}

TEST(PortConfig, ReadsTheIniAndFallsBackToDefaults) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("DriverPortName.ini"));
  // The file does not exist yet, so this load yields the defaults. Device numbers start at one and
  // the Linux names at zero.
  TPortConfig empty = TPortConfig::Load(path);
  EXPECT_EQ(empty.DriverName, QStringLiteral("KRN-Transfer"));
  EXPECT_TRUE(empty.IpAddress.isEmpty());
  EXPECT_EQ(empty.NetPort, 9100);
  EXPECT_EQ(empty.SerialDevice(1), QStringLiteral("/dev/ttyS0"));
  EXPECT_EQ(empty.SerialDevice(8), QStringLiteral("/dev/ttyS7"));
  EXPECT_EQ(empty.ParallelDevice(1), QStringLiteral("/dev/parport0"));
  EXPECT_EQ(empty.UsblpDevice(3), QStringLiteral("/dev/usb/lp2"));

  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[PortName]\nDriverName=KRN-Office\n[NETPort]\nIPAddress=192.168.1.20\nPort=9101\n"
          "[Devices]\nCOM2=/dev/ttyUSB0\nusb1=/tmp/lp\n");
  f.close();
  const TPortConfig c = TPortConfig::Load(path);
  EXPECT_EQ(c.DriverName, QStringLiteral("KRN-Office"));
  EXPECT_EQ(c.IpAddress, QStringLiteral("192.168.1.20"));
  EXPECT_EQ(c.NetPort, 9101);
  EXPECT_EQ(c.SerialDevice(2), QStringLiteral("/dev/ttyUSB0"));
  EXPECT_EQ(c.SerialDevice(1), QStringLiteral("/dev/ttyS0"));
  EXPECT_EQ(c.UsblpDevice(1), QStringLiteral("/tmp/lp"));
}

TEST(RetryQuestion, TextsByLanguageCode) {
  const QString simplified = QStringLiteral("发送出错，需要重新发送吗？");
  const QString portuguese = QStringLiteral("Erro ao enviar dados enviar novamemte?");
  const QString traditional = QStringLiteral("髮送錯誤，需要重新髮送嗎？");
  // Codes 0, 1 and 5 have texts of their own. The others tried, including -1, share the
  // traditional Chinese wording, which acts as the fallback.
  struct Row {
    int code;
    QString caption, text;
  } rows[] = {
      {0, QStringLiteral("提示"), simplified},
      {1, QStringLiteral("Error"), QStringLiteral("The data could not be sent. Send it again?")},
      {5, QStringLiteral("erro"), portuguese}, {2, QStringLiteral("提示"), traditional},
      {3, QStringLiteral("提示"), traditional}, {4, QStringLiteral("提示"), traditional},
      {-1, QStringLiteral("提示"), traditional},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    const TRetryQuestion q = RetryQuestionFor(r.code);
    EXPECT_EQ(q.Caption, r.caption);
    EXPECT_EQ(q.Text, r.text);
  }
}

TEST(RetryQuestion, FollowsTheInterfaceLanguage) {
  const int saved = LanguageIndex();
  test::TScriptedPrompt prompt;
  TPortIO io;
  io.SetPrompt(&prompt);
  SetLanguageIndex(5);
  EXPECT_FALSE(io.SendCommands(5, "A"));  // COM1 is not open: the byte fails, No ends the send
  SetLanguageIndex(0);
  EXPECT_FALSE(io.SendCommands(5, "A"));
  // Restored before the first ASSERT, because a failing ASSERT returns from the test and would
  // leave the language changed for later tests.
  SetLanguageIndex(saved);
  ASSERT_EQ(prompt.Asked.size(), 2u);
  EXPECT_EQ(prompt.Asked[0].Text, QStringLiteral("Erro ao enviar dados enviar novamemte?"));
  EXPECT_EQ(prompt.Asked[1].Text, QStringLiteral("发送出错，需要重新发送吗？"));
}

TEST(PrintToFile, MarkerRules) {
  QTemporaryDir dir;
  // The first row meets the conditions for writing and each later row breaks exactly one of them.
  // Markers 0 and 99 let the file be written, while 99 and 99 or 0 and 0 do not. A blocked write
  // still counts as a successful send.
  struct Row {
    const char* what;
    int first, second;
    bool box;
    bool named;
    bool writes;
  } rows[] = {
      {"all set", 0, 99, true, true, true},
      {"first marker set too", 99, 99, true, true, false},
      {"second marker not set", 0, 0, true, true, false},
      {"box unchecked", 0, 99, false, true, false},
      {"no file chosen", 0, 99, true, false, false},
  };
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const QString file = dir.filePath(QStringLiteral("out%1.txt").arg(n++));
    TPortIO io;
    TPrintToFile p;
    p.Enabled = true;
    p.FirstMarker = r.first;
    p.SecondMarker = r.second;
    p.SaveBoxChecked = r.box;
    p.FileName = r.named ? file : QString();
    io.SetPrintToFile(p);
    // The port kind does not matter: nothing reaches a printer, not even a serial port
    // that does not exist.
    EXPECT_TRUE(io.SendCommands(5, QByteArrayView("N\r\n\0x", 5)));
    EXPECT_TRUE(io.SendCommands(98, "P1,1\r\n"));
    EXPECT_EQ(io.OpenFamily(), TPortFamily::None);
    QFile f(file);
    if (r.writes) {
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      // 5 + 6 = 11 bytes. The length is given because the NUL in the first send would otherwise
      // cut the expected text short.
      EXPECT_EQ(f.readAll(), QByteArray("N\r\n\0xP1,1\r\n", 11));
    } else {
      EXPECT_FALSE(f.exists());
    }
  }
}

TEST(PrintToFile, AppendsToAnExistingFileAndReportsAFileItCannotWrite) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("jobs.txt"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("old\r\n");
  f.close();
  TPortIO io;
  TPrintToFile p{true, true, file, 0, 99};
  io.SetPrintToFile(p);
  EXPECT_TRUE(io.SendCommands(13, "new\r\n"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // io is still alive here, so a send without a hold must reach the file before it returns.
  EXPECT_EQ(f.readAll(), QByteArray("old\r\nnew\r\n"));
  // USB accumulation is not involved when printing to a file.
  EXPECT_TRUE(io.UsbBuffer().isEmpty());

  p.FileName = dir.filePath(QStringLiteral("missing-folder/jobs.txt"));
  io.SetPrintToFile(p);
  EXPECT_FALSE(io.SendCommands(13, "x"));
  EXPECT_TRUE(io.LastError().contains(QStringLiteral("missing-folder")));
}

TEST(PrintToFile, AHeldFileGetsEverySendAndReportsAFailedLastWrite) {
  QTemporaryDir dir;
  const QString first = dir.filePath(QStringLiteral("first.txt"));
  const QString second = dir.filePath(QStringLiteral("second.txt"));
  auto read = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  TPortIO io;
  TPrintToFile p{true, true, first, 0, 99};
  io.SetPrintToFile(p);
  // Between HoldPrintFile and ReleasePrintFile written data may stay in a buffer, so the success
  // of a send is provisional and the result of the release has to be checked.
  io.HoldPrintFile();
  EXPECT_TRUE(io.SendCommands(13, "a\r\n"));
  EXPECT_TRUE(io.SendCommands(13, QByteArray("b\0c\r\n", 5)));
  // Another file while held: the first is written out and closed.
  p.FileName = second;
  io.SetPrintToFile(p);
  EXPECT_TRUE(io.SendCommands(13, "d\r\n"));
  // 3 + 5 = 8 bytes, read before the release: switching to the second file must already have
  // flushed the first.
  EXPECT_EQ(read(first), QByteArray("a\r\nb\0c\r\n", 8));
  EXPECT_TRUE(io.ReleasePrintFile());
  EXPECT_EQ(read(second), QByteArray("d\r\n"));

  // /dev/full is a Linux device that can be opened but fails writes with a disk-full error, which
  // makes a late write failure repeatable.
  if (!QFile::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
  p.FileName = QStringLiteral("/dev/full");
  io.SetPrintToFile(p);
  io.HoldPrintFile();
  io.SendCommands(13, "N\r\n");  // may wait in the buffer
  EXPECT_FALSE(io.ReleasePrintFile());
  EXPECT_TRUE(io.LastError().contains(QStringLiteral("/dev/full")));
  // Released, a send writes through and fails at once.
  EXPECT_FALSE(io.SendCommands(13, "N\r\n"));
}

TEST(PortTarget, ParsesEachKind) {
  const TPortConfig base;
  // A text selects the first kind of its family, except usb:N, which becomes 21 + N, so usb:7 is
  // 28. The address fe80::1 has several colons and no brackets, so it is taken whole, without a
  // port.
  struct Row {
    const char* text;
    int kind;
  } rows[] = {{"serial:/dev/ttyUSB0", 5}, {"parport:/dev/parport1", 0}, {"usblp:/dev/usb/lp1", 13},
              {"usb:0", 21},              {"usb:7", 28},                {"tcp:10.0.0.5", 98},
              {"cups:KRN-Office", 99},    {"tcp:fe80::1", 98}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    QString error;
    const auto t = ParsePortTarget(QString::fromLatin1(r.text), base, &error);
    ASSERT_TRUE(t) << error.toStdString();
    EXPECT_EQ(t->Setting.PortKind, r.kind);
    EXPECT_FALSE(t->File.Enabled);
  }
  const auto serial = ParsePortTarget(QStringLiteral("serial:/dev/ttyUSB0"), base);
  // The path is stored as the device of COM1, which is kind 5, so the returned Config and Setting
  // belong together.
  EXPECT_EQ(serial->Config.SerialDevice(1), QStringLiteral("/dev/ttyUSB0"));
  const auto tcp = ParsePortTarget(QStringLiteral("tcp:printer.local:9101"), base);
  EXPECT_EQ(tcp->Config.IpAddress, QStringLiteral("printer.local"));
  EXPECT_EQ(tcp->Config.NetPort, 9101);
  const auto v6 = ParsePortTarget(QStringLiteral("tcp:[::1]:9102"), base);
  EXPECT_EQ(v6->Config.IpAddress, QStringLiteral("::1"));
  EXPECT_EQ(v6->Config.NetPort, 9102);
  const auto defaultPort = ParsePortTarget(QStringLiteral("tcp:10.0.0.5"), base);
  EXPECT_EQ(defaultPort->Config.NetPort, 9100);
  const auto cups = ParsePortTarget(QStringLiteral("cups:KRN-Office"), base);
  EXPECT_EQ(cups->Config.DriverName, QStringLiteral("KRN-Office"));
  const auto file = ParsePortTarget(QStringLiteral("file:/tmp/out.txt"), base);
  EXPECT_TRUE(file->File.Enabled);
  // Enabled alone does not make a file target write, so the parser has to meet the other
  // conditions too.
  EXPECT_TRUE(file->File.WritesFile());
  EXPECT_EQ(file->File.FileName, QStringLiteral("/tmp/out.txt"));

  // TCP ports must lie in 1 to 65535 and USB numbers in 0 to 7. Each rejected text must also leave
  // a message in error.
  for (const char* bad : {"", "serial", "serial:", "lpt:/dev/lp0", "tcp:host:0", "tcp:host:70000", "tcp:host:x",
                          "usb:8", "usb:-1", "usb:one", "tcp:[::1",
                          // A colon too many is neither HOST:PORT nor an IPv6 address.
                          "tcp:127.0.0.1:9100:1", "tcp:printer:9100:"}) {
    SCOPED_TRACE(bad);
    QString error;
    EXPECT_FALSE(ParsePortTarget(QString::fromLatin1(bad), base, &error));
    EXPECT_FALSE(error.isEmpty());
  }
}

}  // namespace
}  // namespace stikora
