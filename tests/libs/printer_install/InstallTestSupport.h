#pragma once
// A setup file and a configuration folder of the test's own for the installation library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CupsServer.h"
#include "IniFile.h"
#include "KelAddPrinter.h"
#include "TempFolder.h"

namespace stikora::test {

// What a driver installation ships: driver files, the queue's description and page defaults,
// the two monitors and two supported USB printers.
inline constexpr const char* kSetup = R"([KRN-Transfer.XP]
GDIDriverPath=KRNDRV.DLL
GDIDataFile=KRN.GPD
GDIConfigFile=KRNUI.DLL
GDIHelpFile=KRN.HLP

[KRN-Transfer.PRINTERINFO2K]
COMMENT=Label printer in the store
LOCATION=Back office
ATTRIBUTES=8
DEFAULTPRIORITY=30

[KRN-Transfer.DEVMODE2K]
FIELDS=259
ORIENTATION=2
PAPERSIZE=9
COPIES=2

[COMMON-MONITOR.XP]
COMMONitorPName=KRN Serial Monitor
COMMONitorPDLLName=krnmon.dll
COMMONitorVersion=5
USBMONitorPName=KRN USB Monitor
USBMONitorPDLLName=krnusb.dll
USBMONitorVersion=3

[SUPPORTED-USB-DEVICE]
PRNCOUNT=2
0=USB_KRN_A1
1=USB_KRN_B2
)";

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Valid());
    ::setenv("STIKORA_CONFIG_DIR", folder_.File("config").c_str(), 1);
    ::setenv("STIKORA_SETUP_INI", folder_.File("setup.ini").c_str(), 1);
    ::unsetenv("CUPS_SERVERBIN");
    WriteSetup(kSetup);
  }
  void WriteSetup(const std::string& text) const { ASSERT_TRUE(WriteFile(folder_.File("setup.ini"), text)); }
  // Replaces one line of the shipped setup file ("KEY=..." by `line`).
  void ChangeSetup(const std::string& key, const std::string& line) const {
    std::string text = kSetup;
    const auto at = text.find("\n" + key + "=");
    ASSERT_NE(at, std::string::npos) << key;
    text.replace(at + 1, text.find('\n', at + 1) - at - 1, line);
    WriteSetup(text);
  }
  std::string StatePath() const { return folder_.File("config/KelAddPrinter.ini"); }
  kel::TIniFile State() const {
    kel::TIniFile ini;
    ini.Load(StatePath());
    return ini;
  }
  TTempFolder folder_;
};

// With a private CUPS server: a raw queue "Other" besides the one the tests add.
class InstallServerTest : public InstallTest {
 protected:
  virtual bool RefuseChanges() const { return false; }
  void SetUp() override {
    InstallTest::SetUp();
    TCupsOptions options;
    options.queues = {{"Other", "socket://127.0.0.1:9101"}};
    options.refuseChanges = RefuseChanges();
    std::string why;
    ASSERT_TRUE(server_.Start(options, why)) << why;
  }
  std::string Port(const char* queue) const {
    char buffer[200] = {};
    return KelGetPrnPort(queue, buffer) == 1 ? std::string(buffer) : std::string("<not opened>");
  }
  std::string DefaultDestination() const {
    std::string out;
    server_.Run({"lpstat", "-d"}, out);
    return out;
  }
  TCupsServer server_;
};

}  // namespace stikora::test
