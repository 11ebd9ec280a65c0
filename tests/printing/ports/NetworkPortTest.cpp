// The network transport against TCP listeners on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "PortTestSupport.h"
#include "printing/ports/PortIO.h"

#include <optional>

namespace stikora {
namespace {

using test::TFakeClock;
using test::TTcpCapture;

// Checks how the port layer talks to a network printer: that bytes arrive unchanged, how long it
// pauses after a send, and how a missing, stalled or disconnecting printer makes a call fail.
// TNetworkRig ties a port object to a fake clock that records the pauses instead of spending the
// time. Tests that compare bytes first close the port and wait until the listener has seen the
// connection end.
constexpr int kNetworkKind = 98;

TPortSetting Network() {
  TPortSetting s;
  s.PortKind = kNetworkKind;
  return s;
}

// A port layer aimed at a printer on 127.0.0.1:port, with short time-outs and a fake clock.
struct TNetworkRig {
  explicit TNetworkRig(quint16 port, const QString& address = QStringLiteral("127.0.0.1")) {
    TPortConfig config;
    config.IpAddress = address;
    config.NetPort = port;
    config.NetConnectTimeoutMs = 2000;
    config.NetWriteTimeoutMs = 1000;
    io.SetConfig(config);
    io.SetClock(&clock);
  }
  // Declared before io, so it is destroyed after it; io keeps a pointer to this clock.
  TFakeClock clock;
  TPortIO io;
};

TEST(NetworkPort, BytesArriveUnchangedWithAPauseAfterEachSend) {
  TTcpCapture printer;
  TNetworkRig rig(printer.Port());
  ASSERT_TRUE(rig.io.OpenPrinterPort(Network())) << rig.io.LastError().toStdString();
  const QByteArray a = test::SampleBytes(600);
  // The rig leaves the pace at its default, which the expected pauses show to be 6000 bytes per
  // second: 600 bytes give 600 * 1000 / 6000 = 100 ms, and 5 bytes give 0.83, rounded down to 0.
  const QByteArray b = test::SampleBytes(5, 1);
  EXPECT_TRUE(rig.io.SendCommands(kNetworkKind, a));
  EXPECT_TRUE(rig.io.SendCommands(kNetworkKind, b));
  rig.io.ClosePrinterPort(Network());
  ASSERT_TRUE(printer.WaitForClosed(1, 5000));
  EXPECT_EQ(printer.Bytes(), a + b);
  // 600 bytes are followed by 100 ms, 5 bytes by none.
  EXPECT_EQ(rig.clock.Sleeps, (std::vector<int>{100, 0}));
}

TEST(NetworkPort, ThePaceIsASettingThatTheCallerMayOverride) {
  struct Row {
    int configured;
    // Empty leaves the configured pace in force. A given 0 is a value of its own and turns the
    // pause off, as the row {6000, 0, 0} shows.
    std::optional<int> given;
    int pauseAfter600;
  } rows[] = {
      {12000, std::nullopt, 50},  // 600 bytes take 50 ms at 12000 bytes per second
      {0, std::nullopt, 0},       // no pause at all
      {0, 3000, 200},             // the caller's pace wins over the configuration
      {6000, 0, 0},
      {7, std::nullopt, 85714},   // rounded down
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.configured);
    TTcpCapture printer;
    TNetworkRig rig(printer.Port());
    // Starts from the rig's configuration, so that its address, port and time-outs are still there
    // when SetConfig is called again.
    TPortConfig config = rig.io.Config();
    config.NetBytesPerSecond = r.configured;
    rig.io.SetConfig(config);
    rig.io.SetNetBytesPerSecond(r.given);
    ASSERT_TRUE(rig.io.OpenPrinterPort(Network())) << rig.io.LastError().toStdString();
    const QByteArray a = test::SampleBytes(600);
    EXPECT_TRUE(rig.io.SendCommands(kNetworkKind, a));
    rig.io.ClosePrinterPort(Network());
    ASSERT_TRUE(printer.WaitForClosed(1, 5000));
    EXPECT_EQ(printer.Bytes(), a);
    // The list must hold exactly one entry, so a pause of 0 is still recorded as a sleep.
    EXPECT_EQ(rig.clock.Sleeps, std::vector<int>{r.pauseAfter600});
  }
}

TEST(NetworkPort, TheDialogAddressWinsOverTheSettingsFile) {
  TTcpCapture printer;
  TNetworkRig rig(printer.Port(), QStringLiteral("no-such-host.invalid"));
  // Names under .invalid never resolve, so the open can succeed only through these four numbers.
  rig.io.SetNetAddress({127, 0, 0, 1});
  ASSERT_TRUE(rig.io.OpenPrinterPort(Network())) << rig.io.LastError().toStdString();
  EXPECT_TRUE(rig.io.SendCommands(kNetworkKind, "N\r\n"));
  rig.io.ClosePrinterPort(Network());
  ASSERT_TRUE(printer.WaitForClosed(1, 5000));
  EXPECT_EQ(printer.Bytes(), QByteArray("N\r\n"));
}

TEST(NetworkPort, NoPrinterListeningFailsTheOpen) {
  TNetworkRig rig(test::FreeTcpPort());
  EXPECT_FALSE(rig.io.OpenPrinterPort(Network()));
  EXPECT_FALSE(rig.io.LastError().isEmpty());
  // A send without an open port fails and still pauses.
  EXPECT_FALSE(rig.io.SendCommands(kNetworkKind, QByteArray(60, 'x')));
  // 60 bytes at 6000 bytes per second make 10 ms, although nothing was sent.
  EXPECT_EQ(rig.clock.Sleeps, std::vector<int>{10});
  TNetworkRig unset(9100, QString());
  EXPECT_FALSE(unset.io.OpenPrinterPort(Network()));
}

TEST(NetworkPort, APrinterThatNeverAcceptsFailsWithinTheTimeout) {
  // The kernel completes the connection into the backlog, but nobody ever reads.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(fd, 1), 0);
  // The bind asked for port 0, which lets the kernel choose a free one; the number has to be read
  // back before the rig can use it.
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  TNetworkRig rig(ntohs(addr.sin_port));
  ASSERT_TRUE(rig.io.OpenPrinterPort(Network())) << rig.io.LastError().toStdString();
  // 64 MiB is far more than the socket buffers on both sides take, so the write stalls and runs
  // into the time-out of 1000 ms.
  EXPECT_FALSE(rig.io.SendCommands(kNetworkKind, QByteArray(64 << 20, 'G')));
  EXPECT_TRUE(rig.io.LastError().contains(QStringLiteral("time-out"))) << rig.io.LastError().toStdString();
  rig.io.ClosePrinterPort(Network());
  ::close(fd);
}

TEST(NetworkPort, APrinterThatHangsUpMidJobFailsTheSend) {
  TTcpCapture printer(1000);
  TNetworkRig rig(printer.Port());
  ASSERT_TRUE(rig.io.OpenPrinterPort(Network()));
  EXPECT_TRUE(rig.io.SendCommands(kNetworkKind, QByteArray(500, 'a')));
  // The listener hangs up after 1000 bytes. The first 500 fit, so it takes 500 of this send before
  // the connection breaks, which gives the total checked below.
  EXPECT_FALSE(rig.io.SendCommands(kNetworkKind, QByteArray(32 << 20, 'b')));
  EXPECT_TRUE(printer.WaitForClosed(1, 5000));
  EXPECT_EQ(printer.Bytes().size(), 1000);
}

}  // namespace
}  // namespace stikora
