// The printer settings dialog's rules that need no widgets.
#include <gtest/gtest.h>

#include "printing/PrinterSetRules.h"

namespace stikora {
namespace {

// Checks lookup and parsing functions that turn what the dialog shows, such as speed texts, box
// indexes and address text, into codes and back. Tables pair inputs with expected results, and no
// state passes from one test to the next. A missing result has its own form per function: 0 for a
// speed code, -1 for a box index, an empty optional for an address or a control value.
TEST(PrinterSetRules, SpeedTextsAndCodes) {
  struct Row {
    const char* text;
    int code;
  } rows[] = {{"25mm/s", 1}, {"51mm/s", 2}, {"76mm/s", 3}, {"102mm/s", 4}, {"127mm/s", 5}, {"152mm/s", 6},
              // Offered speeds without a code, and the designed list's texts, give 0.
              {"38mm/s", 0}, {"63mm/s", 0}, {"89mm/s", 0}, {"51 ", 0}, {"", 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(SpeedCodeOfText(QLatin1String(r.text)), r.code);
    // Code 0 is left out of the way back: several texts share it, so it names no single text.
    if (r.code) EXPECT_EQ(SpeedTextOfCode(r.code), QLatin1String(r.text));
  }
  EXPECT_TRUE(SpeedTextOfCode(0).isEmpty());
  EXPECT_TRUE(SpeedTextOfCode(7).isEmpty());
}

TEST(PrinterSetRules, SpeedsOfferedPerModel) {
  EXPECT_EQ(SpeedChoices(QStringLiteral("KRN-B1"), 0).size(), 9) << "four more at 203 dpi";
  EXPECT_EQ(SpeedChoices(QStringLiteral("KRN-B1"), 1).size(), 5);
  EXPECT_EQ(SpeedChoices(QStringLiteral("KRN-C1"), 0),
            (QStringList{"76mm/s", "89mm/s", "102mm/s", "114mm/s", "127mm/s", "140mm/s", "152mm/s"}));
  EXPECT_EQ(SpeedChoices(QStringLiteral("KRN-D1"), 0), (QStringList{"89mm/s", "102mm/s", "114mm/s", "127mm/s"}));
  EXPECT_EQ(SpeedChoices(QStringLiteral("KRN-E2"), 1).size(), 7);
  // A model name without a list of its own gets texts with no unit, some with a trailing blank.
  // The blanks belong to the expected value; "51 " has no speed code, as the first test shows.
  EXPECT_EQ(SpeedChoices(QStringLiteral("Other"), 0),
            (QStringList{"51 ", "63 ", "76 ", "89", "102 ", "114 ", "127", "140 ", "152 "}));
  EXPECT_FALSE(UsbDeviceLibraryOffered(QStringLiteral("KRN-D1")));
  EXPECT_TRUE(UsbDeviceLibraryOffered(QStringLiteral("KRN-A1")));
}

TEST(PrinterSetRules, ModelBoxAndModelCodes) {
  EXPECT_EQ(ModelBoxNames(), QStringList{QStringLiteral("KRN-A1")});
  EXPECT_EQ(ModelCodeOfBoxIndex(0), 12);
  // Indexes past the single entry still give a code, so index and code do not round-trip: 1 gives
  // 13, but 13 gives -1.
  EXPECT_EQ(ModelCodeOfBoxIndex(1), 13);
  EXPECT_EQ(ModelCodeOfBoxIndex(2), 12);
  // Only KRN-A1 has an entry: the index rule's 0 for code 2 is KRN-A1's entry, not KRN-B2's.
  EXPECT_EQ(ModelBoxIndexOfCode(12), 0);
  for (int code : {1, 2, 3, 4, 9, 13, 14}) EXPECT_EQ(ModelBoxIndexOfCode(code), -1) << code;
  // Codes 2 and 3 are kept although they have no entry in the model box.
  for (int code : {2, 3, 12}) EXPECT_TRUE(DialogKeepsModel(code)) << code;
  for (int code : {0, 1, 4, 9, 11, 13}) EXPECT_FALSE(DialogKeepsModel(code)) << code;
  for (int code : {1, 2, 3, 4, 5, 11, 12}) EXPECT_TRUE(UsbDeviceLibraryAllowed(code)) << code;
  for (int code : {6, 7, 8, 10}) EXPECT_FALSE(UsbDeviceLibraryAllowed(code)) << code;
}

TEST(PrinterSetRules, FixedControlsPerModel) {
  struct Row {
    int code;
    // Empty means the model sets no value for that control, which differs from 0: code 7 sets dpi
    // and print type to 0, code 1 sets neither.
    std::optional<int> dpi, printType, lcd;
    bool lcdEnabled;
  } rows[] = {
      {12, 0, {}, {}, false}, {1, {}, {}, {}, false}, {6, 0, {}, {}, false}, {7, 0, 0, {}, false},
      {9, 0, 0, {}, false},   {2, 0, {}, 0, false},   {11, 0, {}, 0, false}, {3, 1, {}, {}, false},
      {4, {}, {}, {}, true},  {5, {}, {}, {}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    const TModelControls c = ModelControls(r.code);
    EXPECT_EQ(c.DpiIndex, r.dpi);
    EXPECT_EQ(c.PrintType, r.printType);
    EXPECT_EQ(c.LcdRefresh, r.lcd);
    EXPECT_EQ(c.LcdEnabled, r.lcdEnabled);
  }
}

TEST(PrinterSetRules, ParallelAddressText) {
  // Without the 0x prefix the digits are decimal, so "888" equals 0x378. Accepted values end at
  // 65535; 0 and 0x10000 are refused.
  struct Row {
    const char* text;
    std::optional<std::int32_t> address;
  } rows[] = {{"0x278", 632},     {"0x378", 888}, {" 0X3bc ", 0x3BC}, {"888", 888}, {"65535", 0xFFFF},
              {"0x10000", {}},    {"0", {}},      {"-1", {}},         {"0x", {}},   {"0xZZ", {}},
              {"378h", {}},       {"", {}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(ParseLptAddress(QLatin1String(r.text)), r.address);
  }
  EXPECT_EQ(LptAddressText(0x278), QStringLiteral("0x278"));
}

}  // namespace
}  // namespace stikora
