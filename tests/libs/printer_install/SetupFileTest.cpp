// The setup file as the installation functions read it.
#include "InstallTestSupport.h"
#include "SetupFile.h"

namespace stikora::test {
namespace {

TEST_F(InstallTest, SetupValuesAreReadAsTheWindowsProfileFunctionsReadThem) {
  WriteSetup(
      "\xEF\xBB\xBF; a comment\n"
      "[Printer]\n"
      "  Name = KRN A1  \n"
      "Quoted=\"  spaced  \"\n"
      "Long=0123456789abcdefghij\n"
      "Twice=first\n"
      "twice=second\n"
      "Empty=\n"
      "Number=42abc\n"
      "# another comment\n"
      "[printer]\n"
      "Later=ignored\n");
  const kel::TSetupFile setup;
  struct Case {
    const char* key;
    std::size_t width;
    const char* expected;
  };
  const Case cases[] = {
      {"NAME", 49, "KRN A1"},         // names without letter case, values trimmed
      {"quoted", 49, "  spaced  "},   // one pair of quotes taken off
      {"Long", 9, "012345678"},       // cut to the slot's width
      {"Twice", 49, "first"},         // the first of repeated keys
      {"Empty", 49, ""},              // present but empty
      {"Missing", 49, "0"},           // absent keys read as "0"
      {"Later", 49, "0"},             // only the first section of a name counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(setup.Text("PRINTER", c.key, c.width), c.expected);
  }
  EXPECT_EQ(setup.Number("Printer", "Number", 19), 42);
  EXPECT_EQ(setup.Number("Printer", "Name", 19), 0);
  EXPECT_EQ(kel::TSetupFile().Text("Nowhere", "Key", 5), "0");
}

TEST_F(InstallTest, AMissingOrOversizedSetupFileReadsAsEmpty) {
  ::setenv("STIKORA_SETUP_INI", folder_.File("absent.ini").c_str(), 1);
  EXPECT_EQ(kel::TSetupFile().Text("KRN-Transfer.XP", "GDIDriverPath", 199), "0");
  WriteSetup("[S]\nK=v\n" + std::string(1 << 20, ';'));
  ::setenv("STIKORA_SETUP_INI", folder_.File("setup.ini").c_str(), 1);
  EXPECT_EQ(kel::TSetupFile().Text("S", "K", 5), "0");
}

TEST_F(InstallTest, TheStateFileIsWrittenWholeAndReadBack) {
  kel::TIniFile ini;
  ini.Set("SOFTWARE\\Corvane\\PORTNAME", "USB_KRN_A1", "0");
  ini.Set("software\\corvane\\portname", "usb_krn_a1", "3");
  ASSERT_TRUE(ini.Save(StatePath()));
  const kel::TIniFile back = State();
  EXPECT_EQ(back.Value("SOFTWARE\\Corvane\\PORTNAME", "USB_KRN_A1").value_or(""), "3");
  EXPECT_EQ(ReadFile(StatePath()), "[SOFTWARE\\Corvane\\PORTNAME]\nUSB_KRN_A1=3\n\n");
}

}  // namespace
}  // namespace stikora::test
