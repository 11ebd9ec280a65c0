#include <gtest/gtest.h>

#include "objects/OAText.h"
#include "objects/ObjectClasses.h"
#include "objects/ObjectList.h"

namespace stikora {
namespace {

TEST(TextTool, CreatesATextWithTheLanguageDefaults) {
  const TObjectClass* cls = TObjectClasses::ForKind(tlText);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->className, QStringLiteral("TOAText"));
  EXPECT_EQ(TObjectClasses::ForName(QStringLiteral("TOAText")), cls);

  TObjectList list;
  std::unique_ptr<TOAControl> object = cls->construct(&list);
  auto* text = dynamic_cast<TOAText*>(object.get());
  ASSERT_NE(text, nullptr);
  TCreateRequest request;
  request.tool = tlText;
  request.start = QPoint(40, 30);
  request.zoom = 2.0;
  request.printerDpi = 300;
  request.text = TextDefaultsForLanguage(QStringLiteral("Simplified"));
  int dialogs = 0;
  request.completeInUi = [&](TOAControl&) { return ++dialogs == 1; };
  ASSERT_TRUE(cls->place(*object, request));
  EXPECT_EQ(text->Text(), QStringLiteral("文本字符"));
  EXPECT_EQ(text->TextFont().FaceName, QStringLiteral("宋体"));
  EXPECT_TRUE(text->TextFont().Bold());
  EXPECT_EQ(text->FontSizePt(), 12);  // 16 pixels at 100 %
  EXPECT_EQ(text->TextFontSize(), 32);
  EXPECT_EQ(text->PrnDPI(), 300);
  EXPECT_EQ(text->VirLeft(), 40);
  EXPECT_EQ(text->Top(), 30);
  EXPECT_GT(text->Width(), 4 * 16);  // four Chinese characters at twice the size
  // Cancelling the property dialog discards the new text.
  EXPECT_FALSE(cls->place(*cls->construct(&list), request));
}

}  // namespace
}  // namespace stikora
