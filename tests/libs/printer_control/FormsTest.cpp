// Paper forms: the queue's media and the sizes added under a name.
#include "DevModeRecord.h"
#include "Forms.h"
#include "PaperlineTestSupport.h"

namespace stikora::test {
namespace {

TEST_F(PaperlineTest, AFormIsAddedOnceAndLetterCaseMakesANewName) {
  EXPECT_EQ(AddPaperSize(kRawQueue, "Label 50x30", 50000, 30000), 1);
  EXPECT_EQ(AddPaperSize(kRawQueue, "Label 50x30", 60000, 40000), 0);
  EXPECT_EQ(AddPaperSize(kRawQueue, "label 50x30", 50000, 30000), 1);
  EXPECT_EQ(AddPaperSize(kRawQueue, "LABEL 50X30", 50000, 30000), 1);
  // The forms live in the queue, so another program (here: the server's answer) sees them.
  const cups::PaperForms forms = paperline::ParseAddedForms(ServerDefault(kRawQueue, paperline::kFormsOption));
  ASSERT_EQ(forms.size(), 3u);
  EXPECT_EQ(forms[0].name, "Label 50x30");
  EXPECT_EQ(forms[0].width, 50000);
  EXPECT_EQ(forms[0].length, 30000);
  EXPECT_EQ(forms[2].name, "LABEL 50X30");
}

TEST_F(PaperlineTest, TheQueuesOwnMediaAreFormsThatExist) {
  EXPECT_EQ(AddPaperSize(kLabelQueue, "A4", 210000, 297000), 0);
  EXPECT_EQ(AddPaperSize(kLabelQueue, "Letter", 1000, 1000), 0);
  EXPECT_EQ(AddPaperSize(kLabelQueue, "a4", 210000, 297000), 1);
  // A raw queue lists no media of its own.
  EXPECT_EQ(AddPaperSize(kRawQueue, "A4", 210000, 297000), 1);
}

TEST_F(PaperlineTest, FormsThatCannotBeKeptAreRefused) {
  EXPECT_EQ(AddPaperSize(kRawQueue, "", 50000, 30000), -1);
  EXPECT_EQ(AddPaperSize(kRawQueue, "No width", 0, 30000), -1);
  EXPECT_EQ(AddPaperSize(kRawQueue, "No height", 50000, -1), -1);
  // 32 bytes do not fit the record's form name with its NUL.
  EXPECT_EQ(AddPaperSize(kRawQueue, "0123456789012345678901234567890X", 50000, 30000), -1);
  EXPECT_EQ(AddPaperSize(kRawQueue, "012345678901234567890123456789X", 50000, 30000), 1);
  // The server keeps about 2000 bytes of forms; the list stops short of that.
  int added = 0;
  for (int i = 0; i < 200 && AddPaperSize(kRawQueue, ("Form with a long name " + std::to_string(i)).c_str(),
                                          50000 + i, 30000) == 1;
       ++i)
    ++added;
  EXPECT_GT(added, 30);
  EXPECT_LT(added, 200);
  EXPECT_LE(ServerDefault(kRawQueue, paperline::kFormsOption).size(), paperline::kFormsOptionLimit);
}

TEST_F(PaperlineTest, ChoosingAnAddedFormKeepsItsNameInTheStoredSettings) {
  ASSERT_EQ(AddPaperSize(kRawQueue, "Shelf", 50000, 30000), 1);
  ASSERT_EQ(AddPaperSize(kRawQueue, "Crate label", 50000, 30000), 1);
  for (const char* form : {"Shelf", "Crate label"}) {
    SCOPED_TRACE(form);
    TRecord r = ReadRecord(kRawQueue);
    StikoraDeviceMode& dm = r.Public();
    dm.dmPaperSize = STIKORA_DMPAPER_USER;
    dm.dmPaperWidth = 500;
    dm.dmPaperLength = 300;
    std::memset(dm.dmFormName, 0, sizeof dm.dmFormName);
    std::strcpy(dm.dmFormName, form);
    dm.dmFields |= STIKORA_DM_PAPERSIZE | STIKORA_DM_PAPERWIDTH | STIKORA_DM_PAPERLENGTH | STIKORA_DM_FORMNAME;
    ASSERT_EQ(SetPrinterDevmodeStruct(kRawQueue, r.bytes.data(), static_cast<int>(r.bytes.size())), 1);
    EXPECT_EQ(FormName(kRawQueue), form);
    EXPECT_EQ(GetPaperSizeID(kRawQueue), STIKORA_DMPAPER_USER);
  }
  // A name that cannot stand in a media keyword as it is goes there made fit.
  EXPECT_EQ(ServerDefault(kRawQueue, "media"), "custom_crate-label_50x30mm");
}

TEST(PaperlineAddedForms, KeepsAnyBytesOfANameAndSkipsEntriesThatDoNotParse) {
  const cups::PaperForms forms = {{"a:b,c%d", 1, 2, {}}, {"\xB1\xEA\xC7\xA9", 50000, 30000, {}}};
  const std::string text = paperline::FormatAddedForms(forms);
  EXPECT_EQ(text.find_first_of(",:", text.find(':') + 1), text.find(','));  // separators stay separators
  const cups::PaperForms back = paperline::ParseAddedForms(text);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].name, "a:b,c%d");
  EXPECT_EQ(back[1].name, "\xB1\xEA\xC7\xA9");
  EXPECT_EQ(back[1].width, 50000);

  const cups::PaperForms rough = paperline::ParseAddedForms("ok:1x2,:5x5,bad%zz:1x1,neg:-1x4,junk,big:9x99999999999,t:1x2y,%41:3x4");
  ASSERT_EQ(rough.size(), 2u);
  EXPECT_EQ(rough[0].name, "ok");
  EXPECT_EQ(rough[1].name, "A");
}

}  // namespace
}  // namespace stikora::test
