// On an English desktop every window speaks English: no Chinese, Japanese or Korean character in
// anything a window shows (titles, buttons, labels, lists, tabs, group boxes, tool tips, menus).
#include <algorithm>
#include <gtest/gtest.h>

#include "app/ui/EveryDialog.h"
#include "app/ui/ShownTexts.h"
#include "base/Language.h"
#include "document/ui/ChildForm.h"
#include "support/WidgetDriving.h"

namespace stikora::test {
namespace {

bool IsCjk(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) ||
         (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

// The shown texts that hold such characters, as "component: text".
QStringList CjkTexts(QWidget* window) {
  TShownTexts shown;
  shown.Window(window);
  QStringList found;
  for (const auto& [component, text] : shown.all)
    if (std::any_of(text.begin(), text.end(), IsCjk)) found << component + QStringLiteral(": ") + text;
  return found;
}

struct EnglishInterface : ::testing::Test {
  void SetUp() override { SetLanguageIndex(1); }
  void TearDown() override { SetLanguageIndex(language); }
  int language = LanguageIndex();
};

TEST_F(EnglishInterface, NoDialogShowsChineseText) {
  TDialogBench bench;
  for (const TDialogEntry& entry : EveryDialog()) {
    SCOPED_TRACE(entry.name);
    std::unique_ptr<QWidget> dialog = entry.open(bench);
    ASSERT_TRUE(ShowActive(*dialog));
    EXPECT_EQ(CjkTexts(dialog.get()), QStringList());
  }
}

TEST_F(EnglishInterface, TheMainWindowWithALabelShowsNoChineseText) {
  auto window = std::make_unique<TFormMain>();
  ASSERT_TRUE(ShowActive(*window));
  window->NewLabel();
  QCoreApplication::processEvents();
  EXPECT_EQ(CjkTexts(window.get()), QStringList());
  for (TChildForm* child : window->Children()) child->Document().SetModified(false);
}

}  // namespace
}  // namespace stikora::test
