// The serial transport against a socat pseudo-terminal pair: the program writes one end, the
// test reads the other as the printer would.
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <thread>

#include "PortTestSupport.h"
#include "printing/ports/PortIO.h"

namespace stikora {
namespace {

using test::TScriptedPrompt;
using test::TSocatPair;

// SetUp joins the port object to end A of the pair and opens end B as the printer. Members are
// destroyed in reverse order, so io goes before the prompt it was given and before the pair and
// folder behind its device.
class SerialPort : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HaveProgram(QStringLiteral("socat"))) GTEST_SKIP() << "socat is not installed";
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(pair.Start(dir.path())) << "socat did not create the pseudo-terminals";
    TPortConfig config;
    // Kind 7 is the third serial kind, 7 - 5 + 1 = 3, so its device is looked up as COM3.
    config.Devices.insert(QStringLiteral("COM3"), pair.A());
    io.SetConfig(config);
    io.SetPrompt(&prompt);
    // O_NOCTTY keeps the terminal from becoming the controlling one of the test program, and
    // O_NONBLOCK keeps a read from hanging it.
    printerFd = ::open(pair.B().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(printerFd, 0);
  }
  void TearDown() override {
    // TearDown also runs after a skipped or failed SetUp, when the descriptor may still be -1.
    if (printerFd >= 0) ::close(printerFd);
  }
  static TPortSetting Com3(int baud, int parity, int flow) {
    TPortSetting s;
    s.PortKind = 7;  // COM3
    s.BaudRate = baud;
    s.Parity = parity;
    s.FlowControl = flow;
    return s;
  }

  QTemporaryDir dir;
  TSocatPair pair;
  TScriptedPrompt prompt;
  TPortIO io;
  int printerFd = -1;
};

TEST_F(SerialPort, BytesArriveUnchanged) {
  ASSERT_TRUE(io.OpenPrinterPort(Com3(38400, 0, 1))) << io.LastError().toStdString();
  const QByteArray header = test::SampleBytes(300);
  // The second sample has another seed, so blocks that arrive swapped would show in the
  // comparison.
  const QByteArray body = test::SampleBytes(700, 3);
  EXPECT_TRUE(io.SendCommands(7, header));
  EXPECT_TRUE(io.SendCommands(7, body));
  EXPECT_EQ(test::ReadFd(printerFd, 1000, 5000), header + body);
  EXPECT_TRUE(prompt.Asked.empty());
  io.ClosePrinterPort(Com3(38400, 0, 1));
  EXPECT_EQ(io.ComHandle(), -1);
}

TEST_F(SerialPort, LineSettingsFollowTheRecord) {
  struct Row {
    int baud, parity, flow;
    speed_t speed;
  } rows[] = {
      {9600, 0, 0, B9600},      // XON/XOFF
      {115200, 0, 1, B115200},  // RTS/CTS
      {1200, 0, 2, B1200},      // no handshake
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.baud);
    ASSERT_TRUE(io.OpenPrinterPort(Com3(r.baud, r.parity, r.flow))) << io.LastError().toStdString();
    termios t{};
    ASSERT_EQ(tcgetattr(io.ComHandle(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), r.speed);
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_cflag & PARENB);
    EXPECT_EQ(bool(t.c_cflag & CRTSCTS), r.flow == 1);
    EXPECT_EQ(bool(t.c_iflag & IXON), r.flow == 0);
    EXPECT_EQ(bool(t.c_iflag & IXOFF), r.flow == 0);
    if (r.flow == 0) {
      // 17 and 19 are the ASCII control codes used as XON and XOFF.
      EXPECT_EQ(t.c_cc[VSTART], 17);
      EXPECT_EQ(t.c_cc[VSTOP], 19);
    }
    io.ClosePrinterPort(Com3(r.baud, r.parity, r.flow));
  }
}

TEST_F(SerialPort, ALineThatRefusesASettingFailsTheOpen) {
  // A pseudo-terminal has no parity generator: it drops the parity-enable bit, and the
  // serial library reports even parity as refused.
  EXPECT_FALSE(io.OpenPrinterPort(Com3(9600, 2, 1)));
  EXPECT_EQ(io.ComHandle(), -1);
  EXPECT_TRUE(io.LastError().contains(QStringLiteral("parity"))) << io.LastError().toStdString();
  ASSERT_TRUE(io.OpenPrinterPort(Com3(9600, 0, 1)));  // the port was not left locked
}

TEST_F(SerialPort, WriteTimeoutsNeedAnOpenPort) {
  // Without an open port there is no handle to apply the limit to, so the call reports failure.
  EXPECT_FALSE(io.SetComWriteTimeouts(10000));
  ASSERT_TRUE(io.OpenPrinterPort(Com3(38400, 0, 1)));
  EXPECT_TRUE(io.SetComWriteTimeouts(10000));
  EXPECT_TRUE(io.SendCommands(7, "GW"));
  EXPECT_EQ(test::ReadFd(printerFd, 2, 5000), QByteArray("GW"));
}

TEST_F(SerialPort, AMissingDeviceFailsTheOpen) {
  TPortSetting s = Com3(38400, 0, 1);
  s.PortKind = 8;  // COM4, mapped to nothing that exists
  TPortConfig config = io.Config();
  config.Devices.insert(QStringLiteral("COM4"), dir.filePath(QStringLiteral("no-such-tty")));
  io.SetConfig(config);
  EXPECT_FALSE(io.OpenPrinterPort(s));
  EXPECT_EQ(io.ComHandle(), -1);
  EXPECT_FALSE(io.LastError().isEmpty());
}

TEST_F(SerialPort, LosingThePrinterMidSendAsksAndNoFails) {
  ASSERT_TRUE(io.OpenPrinterPort(Com3(38400, 0, 1)));
  // Fixes the language of the question, so the expected text does not depend on the interface
  // language.
  io.SetLanguageCode([] { return 0; });
  // The Yes retries, which fails on the dead line and asks again; the No then ends the send. Hence
  // two questions.
  prompt.Answers = {TUserPrompt::Answer::Yes, TUserPrompt::Answer::No};
  // The printer takes a little, then its line goes away.
  const qint64 socat = pair.Pid();
  // The thread gets copies of the descriptor and the process id, so it does not touch the
  // fixture's members.
  const int fd = printerFd;
  std::thread printer([fd, socat] {
    test::ReadFd(fd, 64, 5000);
    ::kill(static_cast<pid_t>(socat), SIGKILL);
  });
  // The block is far larger than the 64 bytes the printer waits for, so that the line is cut while
  // the send is under way.
  const bool sent = io.SendCommands(7, test::SampleBytes(200000));
  // Joined before the first ASSERT below, since returning with a joinable std::thread would end
  // the program.
  printer.join();
  EXPECT_FALSE(sent);
  ASSERT_EQ(prompt.Asked.size(), 2u);
  EXPECT_EQ(prompt.Asked[0].Text, QStringLiteral("发送出错，需要重新发送吗？"));
  EXPECT_EQ(prompt.Asked[0].Caption, QStringLiteral("提示"));
}

}  // namespace
}  // namespace stikora
