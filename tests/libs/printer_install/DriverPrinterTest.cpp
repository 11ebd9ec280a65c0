// The driver printer as a CUPS queue: adding it, its port, the default printer.
#include <cups/ipp.h>

#include <cstring>

#include "InstallTestSupport.h"

namespace stikora::test {
namespace {

// These tests install the driver queue from a setup file on a private CUPS server and then inspect
// the queue through its attributes and its port. KelAddPrinter takes a prefix and a port, and the
// queue it makes is named KRN-Transfer, the prefix of the setup file's sections. The port
// functions mostly work on the queue "Other", which the fixture creates. Return values alone do
// not tell whether a port changed, so the tests read the port back afterwards.
constexpr const char* kDriverPrinter = "KRN-Transfer";

TEST_F(InstallServerTest, AddsTheRawDriverQueueFromTheSetupFile) {
  ASSERT_EQ(KelAddPrinter("KRN", "socket://127.0.0.1:9100"), 1) << server_.Log();
  const auto attribute = [&](const char* name) { return server_.Attribute(kDriverPrinter, name); };
  EXPECT_EQ(attribute("device-uri"), "socket://127.0.0.1:9100");
  EXPECT_EQ(attribute("printer-make-and-model"), "Local Raw Printer");
  EXPECT_EQ(attribute("printer-info"), "Label printer in the store");
  EXPECT_EQ(attribute("printer-location"), "Back office");
  EXPECT_EQ(attribute("printer-is-shared"), "true");
  EXPECT_EQ(attribute("printer-is-accepting-jobs"), "true");
  EXPECT_EQ(attribute("printer-state"), "idle");
  EXPECT_EQ(attribute("job-priority-default"), "30");
  // The device-mode section's selected members: orientation, paper, copies.
  EXPECT_EQ(attribute("orientation-requested-default"), "landscape");
  // PAPERSIZE=9 in the setup file is the code for A4. FIELDS=259 is 1 + 2 + 256, the bits for
  // orientation, paper size and copies.
  EXPECT_EQ(attribute("media-default"), "iso_a4_210x297mm");
  EXPECT_EQ(attribute("copies-default"), "2");
  EXPECT_EQ(Port(kDriverPrinter), "socket://127.0.0.1:9100");

  // A second installation does not take over the queue; the failure code goes to the error stream.
  testing::internal::CaptureStderr();
  EXPECT_EQ(KelAddPrinter("KRN", "socket://127.0.0.1:9200"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), std::to_string(IPP_STATUS_ERROR_NOT_POSSIBLE) + "\n");
  EXPECT_EQ(Port(kDriverPrinter), "socket://127.0.0.1:9100");
}

// An absent key reads as "0", not as empty text. That is why an empty setup file still adds the
// queue, while a driver path that is present but empty does not.
TEST_F(InstallServerTest, AbsentSetupKeysDescribeNothing) {
  WriteSetup("");
  ASSERT_EQ(KelAddPrinter("KRN", "IP_127.0.0.1"), 1);
  EXPECT_EQ(server_.Attribute(kDriverPrinter, "printer-info"), kDriverPrinter) << "not the \"0\" of an absent key";
  EXPECT_EQ(server_.Attribute(kDriverPrinter, "printer-is-shared"), "false");
  EXPECT_EQ(Port(kDriverPrinter), "socket://127.0.0.1");
}

TEST_F(InstallServerTest, SetupFilesWithoutTheDriverFilesAddNothing) {
  struct Case {
    const char* what;
    std::string key, line;
    std::string extra;
  };
  const Case cases[] = {
      {"empty driver path", "GDIDriverPath", "GDIDriverPath=", ""},
      {"empty help file", "GDIHelpFile", "GDIHelpFile=", ""},
      {"minidriver without its resource file", "GDIHelpFile", "GDIHelpFile=KRN.HLP\nGDIDataFileDLLName=",
       "[KRN.XP]\nGDI2KDDKDEV=1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ChangeSetup starts from the shipped text each time, which undoes the previous case. It also
    // rewrites the file, so the extra section has to be appended afterwards.
    ChangeSetup(c.key, c.line);
    WriteSetup(ReadFile(folder_.File("setup.ini")) + c.extra);
    EXPECT_EQ(KelAddPrinter("KRN", "socket://127.0.0.1:9100"), 0);
    EXPECT_EQ(Port(kDriverPrinter), "<not opened>");
  }
  // The same minidriver with its resource file is added.
  ChangeSetup("GDIHelpFile", "GDIHelpFile=KRN.HLP\nGDIDataFileDLLName=KRNRES.DLL");
  WriteSetup(ReadFile(folder_.File("setup.ini")) + "[KRN.XP]\nGDI2KDDKDEV=1\n");
  EXPECT_EQ(KelAddPrinter("KRN", "socket://127.0.0.1:9100"), 1);
}

TEST_F(InstallServerTest, APortThatNamesNoDeviceAddsNothing) {
  // The cast gives the list a single element type; a bare nullptr has a type of its own and the
  // list would not compile.
  for (const char* port : {static_cast<const char*>(nullptr), "", "USB001", "two words", "FILE:"}) {
    SCOPED_TRACE(port ? port : "(null)");
    testing::internal::CaptureStderr();
    EXPECT_EQ(KelAddPrinter("KRN", port), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::to_string(IPP_STATUS_ERROR_ATTRIBUTES_OR_VALUES) + "\n");
  }
  EXPECT_EQ(Port(kDriverPrinter), "<not opened>");
}

TEST_F(InstallServerTest, PortNamesBecomeDeviceUris) {
  // The entry for com2 takes the place of the built-in device. Without an entry the number drops
  // by one: COM1 gives ttyS0 and com8 gives ttyS7. Letter case and a trailing colon make no
  // difference.
  ASSERT_TRUE(WriteFile(folder_.File("config/DriverPortName.ini"), "[Devices]\ncom2=/dev/ttyUSB0\n"));
  struct Case {
    const char* port;
    const char* uri;
  };
  const Case cases[] = {
      {"COM1", "serial:/dev/ttyS0"},
      {"COM2:", "serial:/dev/ttyUSB0"},  // from section Devices of the program's port settings
      {"com8", "serial:/dev/ttyS7"},
      {"LPT1", "parallel:/dev/lp0"},
      {"IP_10.1.2.3", "socket://10.1.2.3"},
      {"socket://10.1.2.3:9101", "socket://10.1.2.3:9101"},
      {"serial:/dev/ttyACM0?baud=9600", "serial:/dev/ttyACM0?baud=9600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    EXPECT_EQ(KelChangePrnPort("Other", c.port), 1);
    EXPECT_EQ(Port("Other"), c.uri);
  }
}

TEST_F(InstallServerTest, ReadingAPortLeavesTheBufferAloneUnlessThereIsOneToHandBack) {
  char buffer[200];
  // The # bytes reveal any write: even an empty string would replace the first one with a
  // terminator.
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(KelGetPrnPort("NoSuchQueue", buffer), 0);
  EXPECT_EQ(KelGetPrnPort(nullptr, buffer), 0);
  EXPECT_EQ(buffer[0], '#');
  // With no buffer the call still answers 1, because the printer opened.
  EXPECT_EQ(KelGetPrnPort("Other", nullptr), 1);
  ASSERT_EQ(KelGetPrnPort("Other", buffer), 1);
  EXPECT_STREQ(buffer, "socket://127.0.0.1:9101");
  // A URI that would not fit the 200 bytes the label program gives is not written.
  const std::string longUri = "socket://127.0.0.1:9101/" + std::string(190, 'a');
  ASSERT_EQ(KelChangePrnPort("Other", longUri.c_str()), 1);
  // This shows that the server did take the long URI, so the untouched buffer below comes from its
  // length and not from a failed change.
  ASSERT_EQ(server_.Attribute("Other", "device-uri"), longUri);
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(KelGetPrnPort("Other", buffer), 1);
  EXPECT_EQ(buffer[0], '#');
}

TEST_F(InstallServerTest, ChangingThePortAnswersWhetherThePrinterOpened) {
  EXPECT_EQ(KelChangePrnPort("NoSuchQueue", "socket://127.0.0.1:1"), 0);
  EXPECT_EQ(KelChangePrnPort(nullptr, "socket://127.0.0.1:1"), 0);
  // The printer opened: 1, whatever became of the port.
  EXPECT_EQ(KelChangePrnPort("Other", nullptr), 1);
  EXPECT_EQ(KelChangePrnPort("Other", "no port at all"), 1);
  EXPECT_EQ(KelChangePrnPort("Other", "nosuchbackend://127.0.0.1"), 1);
  // None of the three calls above changed the port, although each returned 1.
  EXPECT_EQ(Port("Other"), "socket://127.0.0.1:9101");
}

TEST_F(InstallServerTest, MakesAQueueTheDefault) {
  EXPECT_EQ(KelSetDefaultPrinter(nullptr), 0);
  EXPECT_EQ(KelSetDefaultPrinter("NoSuchQueue"), 0);
  ASSERT_EQ(KelSetDefaultPrinter("Other"), 1);
  EXPECT_NE(DefaultDestination().find("Other"), std::string::npos) << DefaultDestination();
}

// SetUp asks RefuseChanges when it starts the server, so overriding it is enough to get one that
// rejects changes.
class InstallRefusedTest : public InstallServerTest {
 protected:
  bool RefuseChanges() const override { return true; }
};

TEST_F(InstallRefusedTest, WhereTheServerRefusesOnlyTheDefaultFallsBackToTheUser) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(KelAddPrinter("KRN", "socket://127.0.0.1:9100"), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Port(kDriverPrinter), "<not opened>");

  // The answer is 1 because the printer opened, yet the port stays as it was: unlike the default
  // printer, a port has no fallback in the user's options.
  EXPECT_EQ(KelChangePrnPort("Other", "socket://127.0.0.1:9999"), 1);
  EXPECT_EQ(Port("Other"), "socket://127.0.0.1:9101");

  ASSERT_EQ(KelSetDefaultPrinter("Other"), 1);
  EXPECT_NE(DefaultDestination().find("Other"), std::string::npos);
  EXPECT_NE(ReadFile(server_.UserOptionFile()).find("Default Other"), std::string::npos);
}

}  // namespace
}  // namespace stikora::test
