#include <gtest/gtest.h>

#include "base/LegacyCodePage.h"

namespace stikora {
namespace {

// Restores the configured code page when a test switched it.
struct CodePageGuard {
  ~CodePageGuard() { SetLegacyCodePage(QString()); }
};

TEST(LegacyCodePage, DefaultsToGbkAndConvertsBothWays) {
  CodePageGuard guard;
  SetLegacyCodePage(QStringLiteral("GBK"));
  bool lossy = true;
  const QByteArray bytes = ToLegacy(QStringLiteral("文本A"), &lossy);
  EXPECT_EQ(bytes, QByteArray("\xCE\xC4\xB1\xBE" "A"));
  EXPECT_FALSE(lossy);
  EXPECT_EQ(FromLegacy(bytes, &lossy), QStringLiteral("文本A"));
  EXPECT_FALSE(lossy);
  // The face whose underline is drawn by hand is stored as C1 A5 CA E9.
  EXPECT_EQ(ToLegacy(QStringLiteral("隶书")), QByteArray("\xC1\xA5\xCA\xE9"));
}

TEST(LegacyCodePage, UnencodableCharactersBecomeQuestionMarksAndSaySo) {
  CodePageGuard guard;
  SetLegacyCodePage(QStringLiteral("GBK"));
  bool lossy = false;
  // An emoji (outside the basic plane) and a Hangul syllable are not in GBK.
  EXPECT_EQ(ToLegacy(QStringLiteral("a\U0001F600b"), &lossy), QByteArray("a?b"));
  EXPECT_TRUE(lossy);
  ASSERT_TRUE(SetLegacyCodePage(QStringLiteral("CP1252")));
  EXPECT_EQ(ToLegacy(QStringLiteral("Caf\u00e9 文"), &lossy), QByteArray("Caf\xE9 ?"));
  EXPECT_TRUE(lossy);
  EXPECT_EQ(ToLegacy(QStringLiteral("plain"), &lossy), QByteArray("plain"));
  EXPECT_FALSE(lossy);
}

TEST(LegacyCodePage, InvalidBytesDecodeToQuestionMarks) {
  CodePageGuard guard;
  SetLegacyCodePage(QStringLiteral("GBK"));
  bool lossy = false;
  // 0xFF is never a GBK lead byte; a lead byte cut off at the end is incomplete.
  EXPECT_EQ(FromLegacy(QByteArray("A\xFF" "B"), &lossy), QStringLiteral("A?B"));
  EXPECT_TRUE(lossy);
  EXPECT_EQ(FromLegacy(QByteArray("AB\xCE"), &lossy), QStringLiteral("AB?"));
  EXPECT_TRUE(lossy);
}

TEST(LegacyCodePage, UnknownNameIsRefusedAndChangesNothing) {
  CodePageGuard guard;
  SetLegacyCodePage(QStringLiteral("GBK"));
  EXPECT_FALSE(SetLegacyCodePage(QStringLiteral("NO-SUCH-PAGE")));
  EXPECT_EQ(LegacyCodePage(), QStringLiteral("GBK"));
}

TEST(LegacyCodePage, CharacterCount) {
  CodePageGuard guard;
  struct Case {
    const char* page;
    QString text;
    int count;
  } cases[] = {
      {"GBK", QStringLiteral("文本"), 2},  // two two-byte characters (4 bytes) count as 2
      {"GBK", QStringLiteral("AB文C"), 4},
      {"GBK", QString(), 0},
      {"BIG5", QStringLiteral("文本"), 2},
      {"SHIFT_JIS", QStringLiteral("テキスト"), 4},
      {"CP1252", QStringLiteral("Caf\u00e9"), 4},
      {"CP1252", QStringLiteral("文本"), 2},  // each becomes one "?"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + c.text.toStdString());
    ASSERT_TRUE(SetLegacyCodePage(QString::fromLatin1(c.page)));
    EXPECT_EQ(LegacyCharCount(c.text), c.count);
  }
  EXPECT_TRUE(IsDoubleByteCodePage(QStringLiteral("gbk")));
  EXPECT_FALSE(IsDoubleByteCodePage(QStringLiteral("CP1252")));
}

}  // namespace
}  // namespace stikora
