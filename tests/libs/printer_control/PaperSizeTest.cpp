// Paper size codes and form names of the stored settings.
#include "PaperlineTestSupport.h"

namespace stikora::test {
namespace {

// Reads one option from the output of lpoptions, or gives an empty string when it is not listed.
// The space before the key stops "media" from matching the end of a longer option name. For the
// output "media=A4 sides=x" the key " media=" is found at 0, the value starts at 0 + 7 - 1 = 6 and
// ends at the space, giving "A4".
std::string UserOption(TCupsServer& server, const char* queue, const std::string& option) {
  std::string out;
  server.Run({"lpoptions", "-p", queue}, out);
  const std::string key = " " + option + "=";
  const auto at = (" " + out).find(key);
  if (at == std::string::npos) return {};
  const auto start = at + key.size() - 1;
  return out.substr(start, out.find_first_of(" \n", start) - start);
}

// Lengths are in tenths of a millimetre, so 500 by 300 is the 50 x 30 mm in the media keyword. The
// size is checked through the library, the server's default and the user's options, which must all
// agree.
TEST_F(PaperlineTest, AUserSizeRoundTripsThroughTheQueue) {
  for (const char* queue : {kRawQueue, kLabelQueue}) {
    SCOPED_TRACE(queue);
    ASSERT_EQ(SetPaperSizeID(queue, STIKORA_DMPAPER_USER, 500, 300), 1);
    EXPECT_EQ(GetPaperSizeID(queue), STIKORA_DMPAPER_USER);
    TRecord r = ReadRecord(queue);
    ASSERT_FALSE(r.bytes.empty());
    EXPECT_EQ(r.Public().dmPaperWidth, 500);
    EXPECT_EQ(r.Public().dmPaperLength, 300);
    // CUPS itself now holds the 50 x 30 mm media as the queue's default.
    EXPECT_EQ(ServerDefault(queue, "media"), "custom_50x30mm_50x30mm");
    EXPECT_EQ(UserOption(server_, queue, "media"), "custom_50x30mm_50x30mm");
  }
}

TEST_F(PaperlineTest, ACodedPaperIgnoresTheWidthAndLengthGiven) {
  // Starting from a user size makes the change to code 9 visible in every value checked below.
  ASSERT_EQ(SetPaperSizeID(kLabelQueue, STIKORA_DMPAPER_USER, 500, 300), 1);
  ASSERT_EQ(SetPaperSizeID(kLabelQueue, 9, 1234, 4321), 1);
  EXPECT_EQ(GetPaperSizeID(kLabelQueue), 9);
  TRecord r = ReadRecord(kLabelQueue);
  // The record describes the A4 paper the queue now has, not the numbers passed.
  EXPECT_EQ(r.Public().dmPaperWidth, 2100);
  EXPECT_EQ(r.Public().dmPaperLength, 2970);
  EXPECT_EQ(FormName(kLabelQueue), "A4");
  EXPECT_EQ(ServerDefault(kLabelQueue, "media"), "iso_a4_210x297mm");
}

// Covers unknown codes, zero and negative ones, and user sizes with a side that is not positive.
// After each refusal the queue must still have the 2 x 1 inch paper it started with, so a partly
// applied setting would show up.
TEST_F(PaperlineTest, CodesAndSizesTheQueueCannotTakeFail) {
  struct Case {
    int code, width, length;
  };
  for (const Case& c : {Case{9999, 0, 0}, Case{0, 0, 0}, Case{-1, 0, 0}, Case{256, 0, 300}, Case{256, 500, -3}}) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.width << "x" << c.length);
    EXPECT_EQ(SetPaperSizeID(kLabelQueue, c.code, c.width, c.length), 0);
    EXPECT_EQ(GetPaperSizeID(kLabelQueue), STIKORA_DMPAPER_USER);
    EXPECT_EQ(ServerDefault(kLabelQueue, "media"), "custom_2x1in_2x1in");
  }
}

// The cases run on one queue without a reset, so each must fully replace the paper of the one
// before. Width and length are 0 because a coded paper brings its own.
TEST_F(PaperlineTest, PaperCodesMapToTheirMedia) {
  struct Case {
    int code;
    const char* media;
    const char* form;
  };
  const Case cases[] = {{1, "na_letter_8.5x11in", "Letter"},
                        {5, "na_legal_8.5x14in", "Legal"},
                        {11, "iso_a5_148x210mm", "A5"},
                        {20, "na_number-10_4.125x9.5in", "Env10"},
                        {70, "iso_a6_105x148mm", "A6"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_EQ(SetPaperSizeID(kRawQueue, c.code, 0, 0), 1);
    EXPECT_EQ(GetPaperSizeID(kRawQueue), c.code);
    EXPECT_EQ(ServerDefault(kRawQueue, "media"), c.media);
    EXPECT_EQ(FormName(kRawQueue), c.form);
  }
}

TEST_F(PaperlineTest, TheFormNameComesBackWithItsNul) {
  char name[40];
  // The filler shows how far the call writes: "2x1in" and its NUL take indexes 0 to 5, so index 6
  // must still hold 'x'. Padding the name to a fixed length would fail here.
  std::memset(name, 'x', sizeof name);
  ASSERT_EQ(GetPaperFormName(kLabelQueue, name), 0);
  EXPECT_STREQ(name, "2x1in");
  EXPECT_EQ(name[6], 'x');
}

}  // namespace
}  // namespace stikora::test
