// The language choice: index to file, the installer's one-time value, the options dialog's
// list, and the message lookup that follows the choice.
#include <QSettings>
#include <gtest/gtest.h>

#include "base/Language.h"
#include "base/Messages.h"
#include "base/Paths.h"
#include "LanguageTestSupport.h"

namespace stikora {
namespace {

using LanguageChoice = test::LanguageFolders;

// Follows a language index to its .lan file and from there to the message texts. The index is
// shared state: SetLanguageIndex and TakeInstallerLanguage change it, and the path lookup without
// an argument and Msg follow it, so tests set it before they look anything up. The installer
// passes its choice through an INI value that is replaced by "Null" once taken. The
// LanguageOptions tests use no fixture, as they only check mappings from list positions and
// locales.
TEST_F(LanguageChoice, IndexNamesTheFileInTheDataFolder) {
  // The position in this array is the index. The loop runs to kLanguageCount, so raising that
  // count needs a new name here, or the loop reads past the array.
  const char* const names[] = {"Simplified", "English", "Traditional", "Traditional2", "Turk", "Portuguese"};
  for (int index = 0; index < kLanguageCount; ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(LanguageFilePath(index),
              Path(QStringLiteral("data/Language/")) + QLatin1String(names[index]) + QStringLiteral(".lan"));
  }
  EXPECT_TRUE(LanguageFilePath(-1).isEmpty());
  EXPECT_TRUE(LanguageFilePath(kLanguageCount).isEmpty());
  // Without an argument the path is that of the stored index.
  SetLanguageIndex(5);
  EXPECT_TRUE(LanguageFilePath().endsWith(QStringLiteral("/Language/Portuguese.lan")));
}

struct InstallerCase {
  const char* comment;
  const char* stored;  // nullptr: no value at all
  int indexBefore;
  int indexAfter;
};

const InstallerCase kInstallerCases[] = {
    {"chs selects simplified Chinese", "chs", 5, 0},
    {"en selects the Portuguese file", "en", 0, 5},
    {"cht selects the second traditional file", "cht", 0, 3},
    {"a consumed value keeps the stored index", "Null", 2, 2},
    {"an unknown value keeps the stored index", "fr", 1, 1},
    {"codes are taken exactly as the installer writes them", "EN", 1, 1},
    {"no value keeps the stored index", nullptr, 4, 4},
};

TEST_F(LanguageChoice, InstallerValueIsTakenOnceAndThenNull) {
  for (const InstallerCase& c : kInstallerCases) {
    SCOPED_TRACE(c.comment);
    {
      // The inner block ends this QSettings object before the value is taken; its destructor
      // writes pending changes to the INI file.
      QSettings registry(Paths::RegistryFile(), QSettings::IniFormat);
      // Clears the "Null" left by the previous case, without which the nullptr case would not
      // start from a missing value.
      registry.remove(QStringLiteral("Software/Travo/Stikora/Settings/Language"));
      if (c.stored) registry.setValue(QStringLiteral("Software/Travo/Stikora/Settings/Language"), c.stored);
    }
    SetLanguageIndex(c.indexBefore);
    EXPECT_EQ(TakeInstallerLanguage(), c.indexAfter);
    EXPECT_EQ(LanguageIndex(), c.indexAfter);
    const QSettings registry(Paths::RegistryFile(), QSettings::IniFormat);
    // "Null" is expected after every case, including the unknown codes and the one where no value
    // existed.
    EXPECT_EQ(registry.value(QStringLiteral("Software/Travo/Stikora/Settings/Language")).toString(),
              QStringLiteral("Null"));
    // A second start does not take it again.
    SetLanguageIndex(1);
    // No recognised code leads to index 1 (they give 0, 5 and 3), so a value taken twice would
    // change the result.
    EXPECT_EQ(TakeInstallerLanguage(), 1);
  }
}

TEST(LanguageOptions, ListPositionsMapToIndexes) {
  // Five entries stand for six indexes, because the two traditional files share position 2.
  EXPECT_EQ(LanguageChoices(), QStringList({QStringLiteral("简体中文"), QStringLiteral("英文"), QStringLiteral("繁体中文"),
                                            QStringLiteral("土耳其文"), QStringLiteral("葡萄牙文")}));
  struct Row {
    int position;
    const char* systemId;
    int index;
  };
  // At position 2 the system identifier decides: "0404" gives 3, while "0C04" or an empty one
  // gives 2. Later positions are shifted by one, so 3 gives 4 and 4 gives 5 whatever the
  // identifier. Positions outside the list give -1.
  const Row rows[] = {
      {0, "0804", 0}, {1, "0409", 1}, {2, "0C04", 2}, {2, "0404", 3},  {2, "", 2},
      {3, "0404", 4}, {4, "0404", 5}, {0, "0404", 0}, {-1, "0804", -1}, {5, "0804", -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.position << " " << r.systemId);
    EXPECT_EQ(LanguageIndexForChoice(r.position, QLatin1String(r.systemId)), r.index);
  }
}

TEST(LanguageOptions, LocalesGiveTheirLanguageIdentifiers) {
  // A locale without a known identifier, here de_DE, gives an empty string, which the choice
  // mapping above accepts.
  const std::pair<const char*, const char*> rows[] = {
      {"zh_TW", "0404"}, {"zh_CN", "0804"}, {"zh_HK", "0C04"}, {"en_US", "0409"}, {"en_GB", "0809"},
      {"pt_BR", "0416"}, {"pt_PT", "0816"}, {"tr_TR", "041F"}, {"de_DE", ""},
  };
  for (const auto& [locale, id] : rows) {
    SCOPED_TRACE(locale);
    EXPECT_EQ(LanguageIdOf(QLocale(QLatin1String(locale))), QLatin1String(id));
  }
}

TEST_F(LanguageChoice, MessagesComeFromTheChosenFileAndFollowTheChoice) {
  WriteLanguage(QStringLiteral("English"), "[MainFormInside]\nmessage1=The file %s does not exist.\n");
  // Section and key are written in the opposite case to the lookup below, so this file is found
  // only if matching ignores case.
  WriteLanguage(QStringLiteral("Portuguese"), "[mainforminside]\nMESSAGE1=O arquivo %s não existe.\n");
  SetLanguageIndex(1);
  EXPECT_EQ(Msg(QStringLiteral("MainFormInside"), QStringLiteral("message1"), QStringLiteral("File not exist")),
            QStringLiteral("The file %s does not exist."));
  // Changing the index is enough for the next lookup to read the other file; nothing has to be
  // reloaded by hand.
  SetLanguageIndex(5);
  EXPECT_EQ(Msg(QStringLiteral("MainFormInside"), QStringLiteral("message1"), QStringLiteral("File not exist")),
            QStringLiteral("O arquivo %s não existe."));
  // A key the file lacks gives the built-in text, or an empty one where there is none.
  EXPECT_EQ(Msg(QStringLiteral("MainFormInside"), QStringLiteral("message2"), QStringLiteral("Label")),
            QStringLiteral("Label"));
  EXPECT_EQ(Msg(QStringLiteral("MainFormInside"), QStringLiteral("message2")), QString());
}

// The escaped bytes are not valid UTF-8, so the right text appears only when the code page is
// picked by language: A4 E5 in the traditional file and CE C4 in the simplified one both give 文.
// UTF-8 files are read too, as the other tests show.
TEST_F(LanguageChoice, OldFilesAreReadInTheCodePageOfTheirLanguage) {
  WriteLanguage(QStringLiteral("Portuguese"), "[All]\ntishi=Informa\xE7\xE3o\n");
  WriteLanguage(QStringLiteral("Traditional"), "[All]\nwenben=\xA4\xE5\xA6\x72\n");
  WriteLanguage(QStringLiteral("Simplified"), "[All]\nwenben=\xCE\xC4\xB1\xBE\n");
  SetLanguageIndex(5);
  EXPECT_EQ(Msg(QStringLiteral("All"), QStringLiteral("tishi")), QStringLiteral("Informação"));
  SetLanguageIndex(2);
  EXPECT_EQ(Msg(QStringLiteral("All"), QStringLiteral("wenben")), QStringLiteral("文字"));
  SetLanguageIndex(0);
  EXPECT_EQ(Msg(QStringLiteral("All"), QStringLiteral("wenben")), QStringLiteral("文本"));
}

TEST_F(LanguageChoice, MissingFileOrUnknownIndexLeavesEveryDefault) {
  SetLanguageIndex(4);  // no Turk.lan in the private data folder
  EXPECT_EQ(Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("error")), QStringLiteral("error"));
  // Index 0 now has a file with this very key, so the check with index 200 also proves that an
  // unknown index does not fall back to the first language.
  WriteLanguage(QStringLiteral("Simplified"), "[All]\ntishi=提示\n");
  SetLanguageIndex(200);
  EXPECT_EQ(Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("error")), QStringLiteral("error"));
  // Counter-check: the same lookup succeeds at index 0, so the default above was due to the index
  // and not to an unreadable file.
  SetLanguageIndex(0);
  EXPECT_EQ(Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("error")), QStringLiteral("提示"));
}

}  // namespace
}  // namespace stikora
