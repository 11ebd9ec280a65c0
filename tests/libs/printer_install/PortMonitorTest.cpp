// Port monitors: the spooler backends that stand for them, and the versions the state file keeps.
#include "InstallTestSupport.h"
#include "StateFile.h"

namespace stikora::test {
namespace {

// These tests call KelInstallPortMonitor with port names and check both its answer and what it
// leaves in the state file. The answer is 0 when nothing is wrong, 1 for an outdated serial
// monitor, 2 for an outdated USB monitor and -15 when a monitor cannot be added. Names with COM
// lead to the serial monitor and listed USB names to the USB one, each with its own state section.
// The setup file gives the wanted version and the state file the installed one, so tests alter
// either to force a comparison.
const std::string kSerialKey = kel::MonitorKey("KRN Serial Monitor");
const std::string kUsbKey = kel::MonitorKey("KRN USB Monitor");

std::string Value(const kel::TIniFile& ini, const std::string& section, const std::string& key) {
  return ini.Value(section, key).value_or("<absent>");
}

TEST_F(InstallTest, ParallelPortsNeedNoMonitorAndTouchNothing) {
  // LPT anywhere in the name decides, even beside COM or a listed USB printer.
  for (const char* port : {"LPT1", "LPT1:", "COM1_LPT", "USB_KRN_A1 LPT"}) {
    SCOPED_TRACE(port);
    EXPECT_EQ(KelInstallPortMonitor(port), 0);
  }
  EXPECT_EQ(KelInstallPortMonitor(nullptr), 0);
  EXPECT_EQ(ReadFile(StatePath()), "");
}

TEST_F(InstallTest, ASerialMonitorIsInstalledOnceAndItsVersionCompared) {
  ASSERT_EQ(KelInstallPortMonitor("COM1"), 0);
  EXPECT_EQ(Value(State(), kSerialKey, "DriverVersion"), "5");
  EXPECT_EQ(KelInstallPortMonitor("COM2"), 0) << "the same version";

  ChangeSetup("COMMONitorVersion", "COMMONitorVersion=6");
  // The setup file wants 6 and the state file holds 5, so the monitor is outdated. With 4 wanted,
  // further down, the installed 5 is enough.
  EXPECT_EQ(KelInstallPortMonitor("COM1"), 1);
  EXPECT_EQ(Value(State(), kSerialKey, "DriverVersion"), "5") << "an installed monitor is left as it is";

  ChangeSetup("COMMONitorVersion", "COMMONitorVersion=4");
  EXPECT_EQ(KelInstallPortMonitor("COM1"), 0) << "a newer installed monitor is fine";
}

TEST_F(InstallTest, AnUnreadableRecordedVersionCountsAsOutdated) {
  ASSERT_TRUE(WriteFile(StatePath(), "[" + kSerialKey + "]\nDriverVersion=five\n"));
  EXPECT_EQ(KelInstallPortMonitor("COM1"), 1);
  // A section without a version still counts as an installed monitor, so it is reported as
  // outdated and not added afresh.
  ASSERT_TRUE(WriteFile(StatePath(), "[" + kSerialKey + "]\n"));
  EXPECT_EQ(KelInstallPortMonitor("COM1"), 1);
}

TEST_F(InstallTest, AMonitorWhoseBackendIsMissingCannotBeAdded) {
  // The folder holds no backend programs. SetUp clears the variable again, so later tests are not
  // affected.
  TTempFolder emptyServerBin;
  ::setenv("CUPS_SERVERBIN", emptyServerBin.Path().c_str(), 1);
  EXPECT_EQ(KelInstallPortMonitor("COM1"), -15);
  EXPECT_EQ(KelInstallPortMonitor("USB_KRN_A1"), -15);
  EXPECT_EQ(Value(State(), kSerialKey, "DriverVersion"), "<absent>");
  // Without a monitor file in the setup file there is nothing to add.
  ChangeSetup("COMMONitorPDLLName", "COMMONitorPDLLName=");
  // A file name that is present but empty gives 0, whereas a missing line, as in the next test,
  // gives -15.
  EXPECT_EQ(KelInstallPortMonitor("COM1"), 0);
}

TEST_F(InstallTest, WithoutASetupFileOrAMonitorNamedInItTheMonitorCannotBeAdded) {
  const struct {
    const char* what;
    const char* port;
    std::string key, line;  // the line of the shipped setup file that changes; no key: no file
  } rows[] = {
      {"no setup file", "COM1", "", ""},
      {"no setup file", "USB_KRN_A1", "", ""},
      {"no serial monitor name", "COM1", "COMMONitorPName", ""},
      {"serial monitor name 0", "COM1", "COMMONitorPName", "COMMONitorPName=0"},
      {"no serial monitor file", "COM1", "COMMONitorPDLLName", ""},
      {"no USB monitor name", "USB_KRN_A1", "USBMONitorPName", ""},
      {"no USB monitor file", "USB_KRN_B2", "USBMONitorPDLLName", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.what) + " " + row.port);
    ASSERT_TRUE(WriteFile(StatePath(), ""));
    if (row.key.empty())
      ::setenv("STIKORA_SETUP_INI", folder_.File("absent.ini").c_str(), 1);
    else
      ChangeSetup(row.key, row.line);
    EXPECT_EQ(KelInstallPortMonitor(row.port), -15);
    // Absent keys read as "0", so a monitor must not be recorded under that name.
    EXPECT_FALSE(State().HasSection(kel::MonitorKey("0")));
    EXPECT_FALSE(State().HasSection(kSerialKey));
    EXPECT_FALSE(State().HasSection(kUsbKey));
    ::setenv("STIKORA_SETUP_INI", folder_.File("setup.ini").c_str(), 1);
  }
  // Ports that need no monitor need no setup file either.
  ::setenv("STIKORA_SETUP_INI", folder_.File("absent.ini").c_str(), 1);
  EXPECT_EQ(KelInstallPortMonitor("LPT1"), 0);
  EXPECT_EQ(KelInstallPortMonitor("IP_10.0.0.5"), 0);
}

TEST_F(InstallTest, AnUnlistedUsbPrinterReturnsAtOnceAndRecordsNothing) {
  ASSERT_TRUE(WriteFile(StatePath(), "[" + kSerialKey + "]\nDriverVersion=1\n"));
  EXPECT_EQ(KelInstallPortMonitor("USB_KRN_C3"), 0);
  // Even after the serial monitor was found outdated.
  EXPECT_EQ(KelInstallPortMonitor("COM_USB_KRN_C3"), 0);
  EXPECT_FALSE(State().HasSection(kel::kPrinterPortKey));
  EXPECT_FALSE(State().HasSection(kel::kPortNameKey));
}

TEST_F(InstallTest, AListedUsbPrinterIsRegisteredAndItsMonitorInstalled) {
  ASSERT_TRUE(WriteFile(StatePath(), std::string("[") + kel::kPrinterPortKey + "]\nUSB_KRN_A1=4\nD3=9\n"));
  ASSERT_EQ(KelInstallPortMonitor("USB_KRN_B2"), 0);
  const kel::TIniFile state = State();
  // The value is the printer's index in the setup file's list: 1 for USB_KRN_B2 and 0 for
  // USB_KRN_A1.
  EXPECT_EQ(Value(state, kel::kPortNameKey, "USB_KRN_B2"), "1");
  // All eight entries are set to 0, including D3, which held 9 before the call.
  for (int d = 1; d <= 8; ++d) EXPECT_EQ(Value(state, kel::kPrinterPortKey, "D" + std::to_string(d)), "0") << d;
  EXPECT_EQ(Value(state, kel::kPrinterPortKey, "USB_KRN_A1"), "4") << "values already there stay";
  EXPECT_EQ(Value(state, kel::kPrinterPortKey, "USB_KRN_B2"), "255");
  EXPECT_EQ(Value(state, kUsbKey, "DriverVersion"), "3");

  ChangeSetup("USBMONitorVersion", "USBMONitorVersion=7");
  EXPECT_EQ(KelInstallPortMonitor("USB_KRN_A1"), 2);
  // The port is recorded even though the call reports an outdated monitor.
  EXPECT_EQ(Value(State(), kel::kPortNameKey, "USB_KRN_A1"), "0");
}

TEST_F(InstallTest, UsbNamesMatchExactly) {
  EXPECT_EQ(KelInstallPortMonitor("usb_krn_a1"), 0);
  EXPECT_FALSE(State().HasSection(kel::kPortNameKey)) << "a USB name in other letter case is not listed";
}

}  // namespace
}  // namespace stikora::test

// C linkage keeps the plain name under which the C file defines the function; a C++ declaration
// would not link to it.
extern "C" int KelExportsFromC(void);

namespace stikora::test {
// The C function adds up its tables, 2 + 2, and 1 for the last pointer. Taking the addresses makes
// the linker find all five.
TEST(InstallLibrary, ItsFiveExportsLinkFromC) { EXPECT_EQ(KelExportsFromC(), 5); }
}  // namespace stikora::test
