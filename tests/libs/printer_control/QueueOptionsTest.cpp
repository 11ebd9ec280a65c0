// Device-mode members and queue options, without a server.
#include <gtest/gtest.h>

#include "MediaNames.h"
#include "PaperCodes.h"
#include "QueueOptions.h"

namespace stikora::test {
namespace {

// These tests check the conversions between the text forms CUPS queues use and the members of a
// device-mode record, with no server running. Media values are normalised to one media name and
// shortened to a form name, and numeric paper codes are mapped to media names and back.
// FillDeviceMode then reads options into a record, and OptionsOfDeviceMode turns a record into
// options again. Each call gets its full input from the test, so the tests share no state and may
// run in any order.
TEST(PaperlineMediaNames, ValuesAsQueuesAndOptionFilesHoldThemNameTheirSize) {
  struct Case {
    const char* value;
    const char* media;
    const char* form;
  };
  const Case cases[] = {
      {"iso_a4_210x297mm", "iso_a4_210x297mm", "A4"},
      {"A4", "iso_a4_210x297mm", "A4"},                        // PPD name
      {"Letter,Tray1,Plain", "na_letter_8.5x11in", "Letter"},  // size, source, type
      {"Tray1,Custom.50x30mm", "custom_50x30mm_50x30mm", "50x30mm"},
      {"custom_shelf_50x30mm", "custom_shelf_50x30mm", "shelf"},
      {"om_small-photo_100x150mm", "om_small-photo_100x150mm", "100x150mm"},
      {"no-such-paper", "", "no-such-paper"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(cups::NormalisedMedia(c.value), c.media);
    EXPECT_EQ(cups::FormNameOfMedia(c.value), c.form);
  }
  // The name part becomes lower case, and the space and the # each turn into a hyphen, hence the
  // double one. Sizes are in hundredths of a millimetre: 6250 gives 62.5 and 2900 gives 29.
  EXPECT_EQ(cups::CustomMedia(cups::MediaNamePart("Crate Label #2"), 6250, 2900), "custom_crate-label--2_62.5x29mm");
  EXPECT_EQ(cups::CustomMedia("", 5000, 3000), "custom_50x30mm_50x30mm");
}

TEST(PaperlinePaperCodes, EveryCodedPaperReadsBackAsItsCode) {
  int coded = 0;
  for (int code = -5; code < 400; ++code) {
    const std::string_view media = cups::MediaOfPaperCode(code);
    if (media.empty()) continue;
    ++coded;
    SCOPED_TRACE(code);
    EXPECT_EQ(cups::PaperCodeOfMedia(media), code);
    int width = 0, length = 0;
    EXPECT_TRUE(cups::MediaSize(media, width, length));
  }
  // The count keeps the loop honest: if lookups began to return nothing, every round would be
  // skipped and no other check would fail.
  EXPECT_EQ(coded, 17);
  EXPECT_TRUE(cups::MediaOfPaperCode(STIKORA_DMPAPER_USER).empty());
}

TEST(PaperlineQueueOptions, ResolutionsInEitherUnitAndOrientationsReadAsTheRecordHoldsThem) {
  struct Case {
    const char* resolution;
    const char* orientation;
    int x, y, dmOrientation;
  };
  const Case cases[] = {
      {"203dpi", "3", 203, 203, STIKORA_DMORIENT_PORTRAIT},
      {"300x600dpi", "4", 300, 600, STIKORA_DMORIENT_LANDSCAPE},
      {"118dpcm", "5", 300, 300, STIKORA_DMORIENT_LANDSCAPE},  // reverse landscape
      {"junk", "6", 0, 0, STIKORA_DMORIENT_PORTRAIT},          // reverse portrait
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resolution);
    StikoraDeviceMode dm;
    // Dots per centimetre are converted and rounded: 118 x 2.54 = 299.72, read as 300.
    cups::FillDeviceMode("Q", {{"printer-resolution", c.resolution}, {"orientation-requested", c.orientation}}, {},
                         0, dm);
    EXPECT_EQ(dm.dmPrintQuality, c.x);
    EXPECT_EQ(dm.dmYResolution, c.y);
    EXPECT_EQ(dm.dmOrientation, c.dmOrientation);
    EXPECT_EQ((dm.dmFields & STIKORA_DM_PRINTQUALITY) != 0, c.x != 0);
  }
}

TEST(PaperlineQueueOptions, OnlyTheSelectedMembersBecomeOptions) {
  StikoraDeviceMode dm{};
  dm.dmFields = STIKORA_DM_COPIES | STIKORA_DM_PRINTQUALITY | STIKORA_DM_DUPLEX;
  dm.dmCopies = 2;
  dm.dmPrintQuality = 300;
  dm.dmYResolution = 600;  // not selected: the resolution is square
  dm.dmDuplex = STIKORA_DMDUP_HORIZONTAL;
  dm.dmOrientation = 9;  // not selected, so not wrong
  cups::Options out;
  EXPECT_TRUE(cups::OptionsOfDeviceMode(dm, {}, out));
  // Comparing the whole map also proves that nothing was added for the unselected orientation.
  EXPECT_EQ(out, (cups::Options{{"copies", "2"}, {"printer-resolution", "300dpi"}, {"sides", "two-sided-short-edge"}}));
  dm.dmFields |= STIKORA_DM_YRESOLUTION;
  EXPECT_TRUE(cups::OptionsOfDeviceMode(dm, {}, out));
  EXPECT_EQ(out["printer-resolution"], "300x600dpi");
}

}  // namespace
}  // namespace stikora::test
