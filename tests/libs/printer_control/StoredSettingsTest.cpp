// The stored record: made from the queue's defaults, written back as the queue's defaults.
#include <cstring>

#include "DevModeRecord.h"
#include "PaperlineTestSupport.h"

namespace stikora::test {
namespace {

using paperline::DevModeRecord;

// These tests run the stored record through its full circle against a private server: it is read
// from the queue's defaults, changed in memory, and written back or merged. Stored reads the whole
// record, public and private part together, and is used both for the starting point and to see
// what a write left behind. Its checks are non-fatal, so a failed read marks the test as failed
// but still returns a record. ServerDefault looks past the record at the server's own attributes.
// The fixture starts its server anew for each test, so changes do not carry over.
DevModeRecord Stored(const char* queue) {
  DevModeRecord r{};
  EXPECT_EQ(GetPrinterDevmodeSize(nullptr, queue), static_cast<int>(sizeof r));
  EXPECT_EQ(GetPrinterDevmodeStruct(queue, &r, sizeof r), 1);
  return r;
}

TEST_F(PaperlineTest, TheStoredRecordIsMadeFromTheQueuesDefaults) {
  const DevModeRecord label = Stored(kLabelQueue);
  const StikoraDeviceMode& dm = label.pub;
  EXPECT_STREQ(dm.dmDeviceName, "Label");
  EXPECT_EQ(dm.dmSize, 148);
  EXPECT_EQ(dm.dmDriverExtra, sizeof(paperline::PrivateData));
  // The PPD's default page size, 2 x 1 inch, has no paper code: a user size in tenths of a mm.
  EXPECT_EQ(dm.dmPaperSize, STIKORA_DMPAPER_USER);
  // One inch is 25.4 mm, so 2 x 1 inch gives 508 x 254 tenths of a millimetre.
  EXPECT_EQ(dm.dmPaperWidth, 508);
  EXPECT_EQ(dm.dmPaperLength, 254);
  EXPECT_STREQ(dm.dmFormName, "2x1in");
  EXPECT_EQ(dm.dmPrintQuality, 203);
  EXPECT_EQ(dm.dmYResolution, 203);
  EXPECT_EQ(dm.dmOrientation, STIKORA_DMORIENT_PORTRAIT);
  EXPECT_EQ(dm.dmCopies, 1);
  EXPECT_EQ(dm.dmColor, STIKORA_DMCOLOR_MONOCHROME);
  EXPECT_EQ(dm.dmScale, 100);
  const uint32_t expected = STIKORA_DM_PAPERSIZE | STIKORA_DM_PAPERWIDTH | STIKORA_DM_PAPERLENGTH |
                            STIKORA_DM_FORMNAME | STIKORA_DM_PRINTQUALITY | STIKORA_DM_YRESOLUTION |
                            STIKORA_DM_ORIENTATION | STIKORA_DM_COPIES;
  // Masking with the expected bits lets the record select further members without failing here.
  EXPECT_EQ(dm.dmFields & expected, expected);

  // A raw queue has no media: the record says nothing about paper.
  const DevModeRecord raw = Stored(kRawQueue);
  EXPECT_STREQ(raw.pub.dmDeviceName, "Raw");
  EXPECT_EQ(raw.pub.dmFields & STIKORA_DM_PAPERSIZE, 0u);
  EXPECT_EQ(raw.pub.dmPaperSize, 0);
  EXPECT_EQ(GetPaperSizeID(kRawQueue), 0);
}

TEST_F(PaperlineTest, ReadingCopiesExactlyTheBytesAskedFor) {
  const DevModeRecord whole = Stored(kLabelQueue);
  // The counts cover nothing, part of the public part, exactly its 148 bytes, the whole record and
  // more than that. A count of 0 still succeeds and must leave even the first byte at 0xAB.
  for (const int count : {0, 1, 40, 148, static_cast<int>(sizeof whole), 1000}) {
    SCOPED_TRACE(count);
    std::vector<unsigned char> buffer(1100, 0xAB);
    ASSERT_EQ(GetPrinterDevmodeStruct(kLabelQueue, buffer.data(), count), 1);
    const std::size_t copied = std::min<std::size_t>(count, sizeof whole);
    EXPECT_EQ(std::memcmp(buffer.data(), &whole, copied), 0);
    EXPECT_EQ(buffer[copied], 0xAB) << "nothing past the record or the count is written";
  }
  std::vector<unsigned char> ex(1100, 0xAB);
  // This variant takes no byte count and writes the whole record, so the caller's buffer must have
  // room for it.
  EXPECT_EQ(GetPrinterDevmodeStructEx(nullptr, kLabelQueue, ex.data(), 0), 1);
  EXPECT_EQ(std::memcmp(ex.data(), &whole, sizeof whole), 0);
  EXPECT_EQ(ex[sizeof whole], 0xAB);
}

TEST_F(PaperlineTest, WritingTheRecordSetsTheQueuesDefaultsAndASecondCallReadsThem) {
  DevModeRecord r = Stored(kLabelQueue);
  r.pub.dmOrientation = STIKORA_DMORIENT_LANDSCAPE;
  r.pub.dmCopies = 3;
  // Both axes are set alike, which is why the server ends up with the single value 300dpi.
  r.pub.dmPrintQuality = r.pub.dmYResolution = 300;
  std::strcpy(r.priv.mediaType, "continuous");
  ASSERT_EQ(SetPrinterDevmodeStruct(kLabelQueue, &r, sizeof r), 1);

  const DevModeRecord again = Stored(kLabelQueue);
  EXPECT_EQ(again.pub.dmOrientation, STIKORA_DMORIENT_LANDSCAPE);
  EXPECT_EQ(again.pub.dmCopies, 3);
  EXPECT_EQ(again.pub.dmPrintQuality, 300);
  EXPECT_STREQ(again.priv.mediaType, "continuous");
  EXPECT_EQ(ServerDefault(kLabelQueue, "orientation-requested"), "landscape");
  EXPECT_EQ(ServerDefault(kLabelQueue, "copies"), "3");
  EXPECT_EQ(ServerDefault(kLabelQueue, "printer-resolution"), "300dpi");
  EXPECT_EQ(ServerDefault(kLabelQueue, "media-type"), "continuous");
  // What did not change is not written: the media is still the PPD's own.
  EXPECT_EQ(ServerDefault(kLabelQueue, "media"), "custom_2x1in_2x1in");
}

TEST_F(PaperlineTest, WritingTakesOnlyTheBytesGiven) {
  DevModeRecord r = Stored(kRawQueue);
  r.pub.dmOrientation = STIKORA_DMORIENT_LANDSCAPE;
  r.pub.dmCopies = 5;
  // Through dmOrientation only: the copies stay as stored.
  ASSERT_EQ(SetPrinterDevmodeStruct(kRawQueue, &r, offsetof(StikoraDeviceMode, dmPaperSize)), 1);
  const DevModeRecord again = Stored(kRawQueue);
  EXPECT_EQ(again.pub.dmOrientation, STIKORA_DMORIENT_LANDSCAPE);
  EXPECT_EQ(again.pub.dmCopies, 1);
}

TEST_F(PaperlineTest, ARecordWithAValueTheQueueCannotTakeIsNotWrittenAtAll) {
  struct Bad {
    const char* what;
    void (*spoil)(StikoraDeviceMode&);
  };
  const Bad cases[] = {
      {"unknown paper code", [](StikoraDeviceMode& d) { d.dmPaperSize = 9999; }},
      {"user size without width", [](StikoraDeviceMode& d) { d.dmPaperSize = 256, d.dmPaperWidth = 0; }},
      {"orientation 9", [](StikoraDeviceMode& d) { d.dmOrientation = 9; }},
      {"no copies", [](StikoraDeviceMode& d) { d.dmCopies = 0; }},
      {"duplex 7", [](StikoraDeviceMode& d) { d.dmDuplex = 7, d.dmFields |= STIKORA_DM_DUPLEX; }},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.what);
    DevModeRecord r = Stored(kLabelQueue);
    // Each spoiled record also carries one valid change. Had the valid members been written before
    // the bad one was noticed, the queue would show 4 copies instead of 1.
    r.pub.dmCopies = 4;
    c.spoil(r.pub);
    EXPECT_EQ(SetPrinterDevmodeStruct(kLabelQueue, &r, sizeof r), 0);
    EXPECT_EQ(Stored(kLabelQueue).pub.dmCopies, 1);
  }
}

TEST_F(PaperlineTest, TheMergeTakesTheSelectedMembersAndLeavesTheStoredSettings) {
  DevModeRecord in{};
  in.pub.dmSize = 148;
  in.pub.dmFields = STIKORA_DM_COPIES | STIKORA_DM_ORIENTATION;
  in.pub.dmCopies = 7;
  in.pub.dmOrientation = 9;  // no such orientation: the stored one stays
  in.pub.dmPaperSize = 9;    // not selected
  // The record is input and output at once: the selected, valid members are laid over the stored
  // settings and the full result comes back in the same buffer. It therefore needs room for the
  // private part too, although dmSize covers only the public 148 bytes.
  ASSERT_EQ(SetPrinterDevmodeStructEx(nullptr, kLabelQueue, &in, 0), 1);
  EXPECT_EQ(in.pub.dmCopies, 7);
  EXPECT_EQ(in.pub.dmOrientation, STIKORA_DMORIENT_PORTRAIT);
  EXPECT_EQ(in.pub.dmPaperSize, STIKORA_DMPAPER_USER);
  EXPECT_EQ(in.pub.dmPaperWidth, 508);
  EXPECT_STREQ(in.pub.dmDeviceName, "Label");
  EXPECT_EQ(in.pub.dmDriverExtra, sizeof(paperline::PrivateData));
  EXPECT_EQ(std::memcmp(in.priv.magic, paperline::kMagic, 4), 0);
  // The 7 copies exist only in the caller's record; the merge does not change the queue.
  EXPECT_EQ(Stored(kLabelQueue).pub.dmCopies, 1);
  EXPECT_EQ(ServerDefault(kLabelQueue, "copies"), "1");
}

}  // namespace
}  // namespace stikora::test
