// USB transports: the usblp device file against a file or FIFO standing in for /dev/usb/lpN,
// the accumulation of a whole form into one write, and the libusb path without a printer.
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PortTestSupport.h"
#include "printing/ports/PortIO.h"

namespace stikora {
namespace {

using test::TScriptedPrompt;

constexpr int kUsblpKind = 14;  // USB printer 2

class UsblpPort : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    device = dir.filePath(QStringLiteral("lp1"));
    TPortConfig config;
    config.Devices.insert(QStringLiteral("USB2"), device);
    io.SetConfig(config);
    io.SetPrompt(&prompt);
    setting.PortKind = kUsblpKind;
  }
  QByteArray DeviceBytes() const {
    QFile f(device);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  // What the form end does around its send.
  bool SendFormEnd(const QByteArray& text) {
    io.SetUsbAccumulate(false);
    const bool ok = io.SendCommands(kUsblpKind, text);
    if (ok) {
      io.ClearUsbBuffer();
      io.SetUsbAccumulate(true);
    }
    return ok;
  }

  QTemporaryDir dir;
  QString device;
  TScriptedPrompt prompt;
  TPortIO io;
  TPortSetting setting;
};

TEST_F(UsblpPort, AFormReachesThePrinterOnlyAtItsEndInOneWrite) {
  QFile(device).open(QIODevice::WriteOnly);
  ASSERT_TRUE(io.OpenPrinterPort(setting)) << io.LastError().toStdString();
  QByteArray form = "N\r\nq640\r\n";
  EXPECT_TRUE(io.SendCommands(kUsblpKind, "N\r\nq640\r\n"));
  for (int i = 0; i < 10; ++i) {
    const QByteArray object = test::SampleBytes(50 + i, i);
    form += object;
    EXPECT_TRUE(io.SendCommands(kUsblpKind, object));
  }
  EXPECT_EQ(DeviceBytes(), QByteArray());
  EXPECT_EQ(io.UsbBuffer(), form);
  EXPECT_TRUE(SendFormEnd("P1,1\r\n"));
  form += "P1,1\r\n";
  EXPECT_EQ(DeviceBytes(), form);
  EXPECT_TRUE(io.UsbBuffer().isEmpty());

  // The next form goes out on its own.
  EXPECT_TRUE(io.SendCommands(kUsblpKind, "N\r\n"));
  EXPECT_TRUE(SendFormEnd("P1,2\r\n"));
  EXPECT_EQ(DeviceBytes(), form + "N\r\nP1,2\r\n");
  EXPECT_TRUE(prompt.Asked.empty());
}

TEST_F(UsblpPort, AMissingPrinterTellsUsbIsNotOpen) {
  EXPECT_FALSE(io.OpenPrinterPort(setting));
  ASSERT_EQ(prompt.Asked.size(), 1u);
  EXPECT_EQ(prompt.Asked[0].Caption, QStringLiteral("Port Set"));
  EXPECT_EQ(prompt.Asked[0].Text, QStringLiteral("USB is not open!"));
  EXPECT_EQ(prompt.Asked[0].IconKind, TUserPrompt::Icon::Information);
  // Collecting still works; writing out fails without a port.
  EXPECT_TRUE(io.SendCommands(kUsblpKind, "N\r\n"));
  EXPECT_FALSE(SendFormEnd("P1,1\r\n"));
  EXPECT_EQ(io.UsbBuffer(), QByteArray("N\r\nP1,1\r\n"));
}

TEST_F(UsblpPort, APrinterThatGoesAwayFailsTheFormAndKeepsItsBytes) {
  ASSERT_EQ(::mkfifo(device.toLocal8Bit().constData(), 0600), 0);
  // A FIFO without a reader is a printer that is not there.
  EXPECT_FALSE(io.OpenPrinterPort(setting));
  prompt.Asked.clear();

  const int reader = ::open(device.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(io.OpenPrinterPort(setting)) << io.LastError().toStdString();
  EXPECT_TRUE(io.SendCommands(kUsblpKind, "N\r\n"));
  EXPECT_TRUE(SendFormEnd("P1,1\r\n"));
  EXPECT_EQ(test::ReadFd(reader, 9, 2000), QByteArray("N\r\nP1,1\r\n"));
  ::close(reader);
  EXPECT_TRUE(io.SendCommands(kUsblpKind, "N\r\n"));
  EXPECT_FALSE(SendFormEnd("P1,1\r\n"));  // the reader is gone: the write breaks the pipe
  EXPECT_EQ(io.UsbBuffer(), QByteArray("N\r\nP1,1\r\n"));
  EXPECT_TRUE(prompt.Asked.empty());  // no retry question for USB
}

TEST(UsbDevicePort, NoPrinterClassDeviceTellsUsbIsNotOpen) {
  TScriptedPrompt prompt;
  TPortIO io;
  io.SetPrompt(&prompt);
  TPortSetting s;
  s.PortKind = 28;  // the eighth printer-class USB device
  EXPECT_FALSE(io.OpenPrinterPort(s));
  ASSERT_EQ(prompt.Asked.size(), 1u);
  EXPECT_EQ(prompt.Asked[0].Text, QStringLiteral("USB is not open!"));
  EXPECT_FALSE(io.LastError().isEmpty());
}

}  // namespace
}  // namespace stikora
