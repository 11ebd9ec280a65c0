// Where the server refuses to change a queue, or the user's own options override it, the user's
// option file carries the settings.
#include "PaperlineTestSupport.h"

namespace stikora::test {
namespace {

// These tests cover settings that must reach the user although the queue's default is not what
// counts. The derived fixture starts a server that refuses changes, so writes land in the user's
// option file; the plain fixture accepts them, but a user option hides the queue's value at first.
class PaperlineRefusedTest : public PaperlineTest {
 protected:
  bool RefuseChanges() const override { return true; }
};

TEST_F(PaperlineRefusedTest, SettingsAndFormsGoToTheUsersOwnOptions) {
  ASSERT_EQ(SetPaperSizeID(kLabelQueue, STIKORA_DMPAPER_USER, 500, 300), 1);
  EXPECT_EQ(GetPaperSizeID(kLabelQueue), STIKORA_DMPAPER_USER);
  EXPECT_EQ(ReadRecord(kLabelQueue).Public().dmPaperWidth, 500);
  EXPECT_EQ(ServerDefault(kLabelQueue, "media"), "custom_2x1in_2x1in") << "the server kept its own";
  // 500 x 300 tenths of a millimetre become 50x30mm in the media name.
  EXPECT_NE(ReadFile(server_.UserOptionFile()).find("media=custom_50x30mm_50x30mm"), std::string::npos);

  ASSERT_EQ(AddPaperSize(kRawQueue, "Shelf", 50000, 30000), 1);
  EXPECT_EQ(AddPaperSize(kRawQueue, "Shelf", 50000, 30000), 0);
}

TEST_F(PaperlineTest, WritingReachesTheUserEvenWhereTheirOwnOptionsOverrideTheQueue) {
  std::string out;
  ASSERT_EQ(server_.Run({"lpoptions", "-p", kLabelQueue, "-o", "media=iso_a4_210x297mm"}, out), 0) << out;
  // Code 9 is A4, proving that the user's option is in force before the write.
  ASSERT_EQ(GetPaperSizeID(kLabelQueue), 9);
  ASSERT_EQ(SetPaperSizeID(kLabelQueue, STIKORA_DMPAPER_USER, 500, 300), 1);
  EXPECT_EQ(GetPaperSizeID(kLabelQueue), STIKORA_DMPAPER_USER);
  EXPECT_EQ(ServerDefault(kLabelQueue, "media"), "custom_50x30mm_50x30mm");
}

}  // namespace
}  // namespace stikora::test
