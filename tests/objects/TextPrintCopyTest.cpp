// A text made inside an update (the print copy) draws once, at EndUpdate, exactly what a new
// text that first drew its own name shows after the same settings.
#include <gtest/gtest.h>

#include <functional>

#include "objects/OAText.h"

namespace stikora {
namespace {

TEST(TextInUpdate, DrawsOnceWhatANewTextDrawsAfterTheSameSettings) {
  using TSetUp = std::function<void(TOAText&)>;
  const std::vector<std::pair<const char*, TSetUp>> cases = {
      {"plain print copy", [](TOAText& t) { t.SetText(QStringLiteral("000123")); }},
      {"300 dpi, 20 pt",
       [](TOAText& t) {
         t.SetPrnDPI(300);
         t.SetFontSizePt(20);
         t.SetText(QStringLiteral("AB-12"));
       }},
      {"turned and inverted",
       [](TOAText& t) {
         t.SetAngle(90);
         t.SetInvert(true);
         t.SetText(QStringLiteral("42"));
       }},
      {"outlined bold",
       [](TOAText& t) {
         t.SetOutlineTextout(1);
         TTextFont font = t.TextFont();
         font.Style = fsBold;
         t.SetTextFont(font);
         t.SetText(QStringLiteral("Bold"));
       }},
      {"two lines centred in a box",
       [](TOAText& t) {
         t.SetTextAlign(2);
         t.SetDragWidth(300);
         t.SetText(QStringLiteral("AB 12\nlonger line"));
       }},
      {"stretched with spacing",
       [](TOAText& t) {
         t.SetTextWidthRate(150);
         t.SetTextCharExtra(3);
         t.SetTextLineExtra(2);
         t.SetText(QStringLiteral("W\nii"));
       }},
  };
  for (const auto& [name, setUp] : cases) {
    SCOPED_TRACE(name);
    const std::unique_ptr<TOAText> once = TOAText::NewInUpdate(nullptr);
    once->SetScreenPrn(1);
    setUp(*once);
    EXPECT_TRUE(once->MonoBitmap().isNull());  // nothing drawn yet
    once->EndUpdate();

    TOAText twice(nullptr);
    twice.BeginUpdate();
    twice.SetScreenPrn(1);
    setUp(twice);
    twice.EndUpdate();
    ASSERT_FALSE(once->MonoBitmap().isNull());
    EXPECT_EQ(once->MonoBitmap(), twice.MonoBitmap());
    EXPECT_EQ(once->DstBitmap(), twice.DstBitmap());
    EXPECT_EQ(once->Text(), twice.Text());
  }
}

}  // namespace
}  // namespace stikora
