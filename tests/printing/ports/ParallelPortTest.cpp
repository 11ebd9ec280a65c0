// The parallel port handshake against a scripted printer behind the register interface.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "PortTestSupport.h"
#include "printing/ports/ParallelPort.h"
#include "printing/ports/ParallelRegisters.h"
#include "printing/ports/PortIO.h"

namespace stikora {
namespace {

using test::TFakeClock;
using test::TScriptedPrompt;
using Answer = TUserPrompt::Answer;

// Runs the parallel port code against fake registers and checks the strobe sequence, the choice of
// device, and the waiting and asking when the printer is not ready. The fixture installs a factory
// that wraps one shared TFakePrinter in new TFakeRegisters at an open; tests script the status
// there and read back the recorded writes. The port and the scripted prompt share a fake clock, so
// waits of twenty seconds take no real time and questions can be checked by their time. The last
// test leaves the fakes out and opens a device path that does not exist.
constexpr std::uint8_t kReady = 0x88;      // not busy, no error, paper present
constexpr std::uint8_t kBusy = 0x08;       // bit 7 clear: busy
constexpr std::uint8_t kError = 0x80;      // bit 3 clear: error
constexpr std::uint8_t kPaperOut = 0xA8;   // bit 5 set: paper end

// What the scripted printer saw and how it answers.
struct TFakePrinter {
  // Called anew at each status read, so a test can let the answer depend on the clock or on the
  // bytes written so far.
  std::function<std::uint8_t()> Status = [] { return kReady; };
  QString ClaimError;  // non-empty: the claim fails with this text
  // Data and control writes share one list, because the handshake is right only if their order
  // relative to each other is right.
  std::vector<std::pair<char, std::uint8_t>> Writes;  // 'D' data, 'C' control
  QString Device;
  int Claims = 0;
  int Releases = 0;
};

class TFakeRegisters final : public TParallelRegisters {
 public:
  explicit TFakeRegisters(std::shared_ptr<TFakePrinter> p) : p_(std::move(p)) {}
  bool Claim(QString& driverError) override {
    ++p_->Claims;
    if (p_->ClaimError.isEmpty()) return true;
    driverError = p_->ClaimError;
    return false;
  }
  void Release(QString&) override { ++p_->Releases; }
  std::optional<std::uint8_t> ReadStatus() override { return p_->Status(); }
  bool WriteData(std::uint8_t v) override {
    p_->Writes.push_back({'D', v});
    return true;
  }
  bool WriteControl(std::uint8_t v) override {
    p_->Writes.push_back({'C', v});
    return true;
  }

 private:
  // Shared with the fixture, so the record of writes and releases outlives the registers object,
  // which belongs to the port.
  std::shared_ptr<TFakePrinter> p_;
};

class ParallelPort : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lets the prompt stamp each question with the fake time, which the tests read as AtMs.
    prompt.Clock = &clock;
    io.SetClock(&clock);
    io.SetPrompt(&prompt);
    io.SetLanguageCode([] { return 1; });
    TPortConfig config;
    // Only LPT2 gets an unusual path. A test that sees parport7 knows that the device table was
    // used, while LPT1 and LPT3 keep their default names.
    config.Devices.insert(QStringLiteral("LPT2"), QStringLiteral("/dev/parport7"));
    io.SetConfig(config);
    io.SetParallelRegisters([this](const QString& device) {
      printer->Device = device;
      return std::make_unique<TFakeRegisters>(printer);
    });
  }
  bool Open(int kind = 0, std::int32_t address = 0x278) {
    TPortSetting s;
    s.PortKind = kind;
    s.LptAddress = address;
    return io.OpenPrinterPort(s);
  }
  std::vector<std::uint8_t> DataBytes() const {
    std::vector<std::uint8_t> out;
    for (auto [what, v] : printer->Writes)
      if (what == 'D') out.push_back(v);
    return out;
  }

  std::shared_ptr<TFakePrinter> printer = std::make_shared<TFakePrinter>();
  TFakeClock clock;
  TScriptedPrompt prompt;
  // Declared last and so destroyed first, while the clock, the prompt and the printer it refers to
  // still exist.
  TPortIO io;
};

TEST(ParallelStatus, ReadyNeedsNotBusyNoErrorAndPaper) {
  // Only bits 7, 5 and 3 count. 0xDF has bits 7 and 3 set and bit 5 clear, so it is ready whatever
  // the other bits say; 0xFF differs from it only in bit 5, paper end, and is not.
  struct Row {
    std::uint8_t status;
    bool ready;
  } rows[] = {{kReady, true}, {0xDF, true}, {kBusy, false}, {kError, false}, {kPaperOut, false},
              {0xFF, false},  {0x00, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.status);
    EXPECT_EQ(TParallelPortBackend::IsReady(r.status), r.ready);
  }
}

TEST_F(ParallelPort, EachByteIsLatchedWithAStrobe) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(printer->Device, QStringLiteral("/dev/parport7"));  // 0x278 is LPT2
  EXPECT_EQ(io.LptBase(), 0x278);
  // The length is given because the data holds a zero byte, which must be sent like any other and
  // not end the data.
  EXPECT_TRUE(io.SendCommands(0, QByteArrayView("A\0\xff", 3)));
  // Each byte takes three writes: the data, then control with bit 0, the strobe, set (0x0D), then
  // the same value with it clear (0x0C). The data must be in place before the strobe.
  const std::vector<std::pair<char, std::uint8_t>> expected = {
      {'D', 'A'}, {'C', 0x0D}, {'C', 0x0C}, {'D', 0}, {'C', 0x0D}, {'C', 0x0C}, {'D', 0xFF}, {'C', 0x0D}, {'C', 0x0C}};
  EXPECT_EQ(printer->Writes, expected);
  EXPECT_TRUE(prompt.Asked.empty());
  io.ClosePrinterPort(TPortSetting{});  // a serial setting leaves the parallel port open
  EXPECT_EQ(printer->Releases, 0);
  TPortSetting parallel;
  parallel.PortKind = 0;
  io.ClosePrinterPort(parallel);
  EXPECT_EQ(printer->Releases, 1);
}

TEST_F(ParallelPort, TheAddressPicksTheDevice) {
  // The PC addresses name their port whatever the kind; other addresses follow the kind.
  struct Row {
    int kind;
    std::int32_t address;
    const char* device;
  } rows[] = {{0, 0x378, "/dev/parport0"}, {0, 0x278, "/dev/parport7"}, {3, 0x378, "/dev/parport0"},
              {1, 0x3BC, "/dev/parport7"}, {2, 0x3BC, "/dev/parport2"}};
  // Kind 3 with 0x378 still reaches parport0, so the address wins there. The two rows with 0x3BC
  // differ only in kind and reach different devices.
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.kind << " " << r.address);
    ASSERT_TRUE(Open(r.kind, r.address));
    EXPECT_EQ(printer->Device, QLatin1String(r.device));
    io.ClosePrinterPort(TPortSetting{r.kind});
  }
}

TEST_F(ParallelPort, ABusySpellIsWaitedOut) {
  // The printer is ready again after 5000 ms, well before the 20000 ms at which the question would
  // come.
  printer->Status = [this] { return clock.Now < 5000 ? kBusy : kReady; };
  ASSERT_TRUE(Open());
  EXPECT_TRUE(io.SendCommands(0, "Z"));
  EXPECT_EQ(DataBytes(), std::vector<std::uint8_t>{'Z'});
  EXPECT_GE(clock.Now, 5000);
  EXPECT_TRUE(prompt.Asked.empty());
}

TEST_F(ParallelPort, AStuckPrinterBringsTheQuestionEveryTwentySeconds) {
  for (std::uint8_t stuck : {kBusy, kError, kPaperOut}) {
    SCOPED_TRACE(stuck);
    printer->Status = [stuck] { return stuck; };
    printer->Writes.clear();
    prompt.Asked.clear();
    // The limits on AtMs below count from zero, so the clock has to start again for each kind of
    // fault.
    clock.Now = 0;
    // Yes starts another wait of twenty seconds for the same byte; No gives up the whole send.
    // That makes two questions in all, and B is never tried.
    prompt.Answers = {Answer::Yes, Answer::No};
    ASSERT_TRUE(Open());
    EXPECT_FALSE(io.SendCommands(0, "AB"));
    ASSERT_EQ(prompt.Asked.size(), 2u);
    EXPECT_GE(prompt.Asked[0].AtMs, 20000);
    // The 100 ms of slack leave room for the step in which the port polls the status.
    EXPECT_LT(prompt.Asked[0].AtMs, 20100);
    EXPECT_GE(prompt.Asked[1].AtMs - prompt.Asked[0].AtMs, 20000);
    EXPECT_EQ(prompt.Asked[0].Text, QStringLiteral("The data could not be sent. Send it again?"));
    EXPECT_EQ(prompt.Asked[0].Caption, QStringLiteral("Error"));
    EXPECT_EQ(prompt.Asked[0].ButtonSet, TUserPrompt::Buttons::YesNo);
    EXPECT_EQ(prompt.Asked[0].IconKind, TUserPrompt::Icon::Question);
    EXPECT_TRUE(printer->Writes.empty());
  }
}

TEST_F(ParallelPort, YesSendsTheSameByteAgainOnceThePrinterRecovers) {
  // Paper runs out before the second byte and is refilled while the question is open.
  printer->Status = [this] { return DataBytes().size() == 1 && prompt.Asked.empty() ? kPaperOut : kReady; };
  prompt.Answers = {Answer::Yes};
  ASSERT_TRUE(Open());
  EXPECT_TRUE(io.SendCommands(0, "XYZ"));
  EXPECT_EQ(prompt.Asked.size(), 1u);
  // X appears once, so the retry goes on from the byte that failed and does not repeat the data
  // from its start.
  EXPECT_EQ(DataBytes(), (std::vector<std::uint8_t>{'X', 'Y', 'Z'}));
}

TEST_F(ParallelPort, AFailedClaimFailsTheOpenAndKeepsTheDriverError) {
  printer->ClaimError = QStringLiteral("DriverStart: Error #16");
  EXPECT_FALSE(Open());
  EXPECT_EQ(io.DriverError(), QStringLiteral("DriverStart: Error #16"));
  EXPECT_EQ(io.OpenFamily(), TPortFamily::None);
  // Without an open port every byte fails and asks.
  EXPECT_FALSE(io.SendCommands(0, "A"));
  EXPECT_EQ(prompt.Asked.size(), 1u);
}

TEST(PpdevRegisters, AMissingDeviceGivesTheConnectError) {
  // No register factory is set here, so the open goes through the port's own device access and
  // reports the system's error number.
  TPortIO io;
  TPortConfig config;
  config.Devices.insert(QStringLiteral("LPT1"), QStringLiteral("/nonexistent/parport0"));
  io.SetConfig(config);
  TPortSetting s;
  s.PortKind = 0;
  EXPECT_FALSE(io.OpenPrinterPort(s));
  EXPECT_EQ(io.DriverError(), QStringLiteral("ConnectSCM: Error #2"));  // ENOENT
}

}  // namespace
}  // namespace stikora
