/*
 * Keeps the index of the current interface language and translates between it and the other ways a
 * language is named: file base name, dialog position, installer code and locale. The index is one
 * process-wide atomic, 0 until set, and is a position in kLanguages, so the other tables and the
 * numbers in DesktopLanguageIndex depend on that order. Mapping a locale or a dialog position only
 * returns an index; SetLanguageIndex and TakeInstallerLanguage store one.
 */
#include "base/Language.h"

#include <QFileInfo>
#include <QSettings>
#include <array>
#include <atomic>

#include "base/LanguageFile.h"
#include "base/Paths.h"

namespace stikora {

namespace {

std::atomic<int> gLanguageIndex{0};

struct TLanguageEntry {
  const char* baseName;
  const char* legacyEncoding;  // code page of files written on older systems in this language
};
constexpr std::array<TLanguageEntry, kLanguageCount> kLanguages{{
    {"Simplified", "GB18030"},
    {"English", "windows-1252"},
    {"Traditional", "Big5"},
    {"Traditional2", "Big5"},  // traditional Chinese on systems whose default language is 0404
    {"Turk", "windows-1254"},
    {"Portuguese", "windows-1252"},
}};

// The options dialog's list: shown text and the index it selects (position 2 may become 3).
struct TLanguageChoice {
  const char* shown;  // UTF-8
  int index;
};
constexpr std::array<TLanguageChoice, kLanguageChoiceCount> kChoices{{
    {"简体中文", 0},
    {"英文", 1},
    {"繁体中文", 2},
    {"土耳其文", 4},
    {"葡萄牙文", 5},
}};
constexpr int kTraditionalChoice = 2;
constexpr int kTraditionalTaiwanIndex = 3;

// The installer's language codes.
struct TInstallerCode {
  const char* code;
  int index;
};
constexpr std::array<TInstallerCode, 3> kInstallerCodes{{
    {"chs", 0},
    {"en", 5},
    {"cht", 3},
}};

const char* const kInstallerKey = "Software/Travo/Stikora/Settings/Language";
// Matches no entry of kInstallerCodes, so after it is written back a later call leaves the
// language index alone.
const char* const kInstallerConsumed = "Null";

// Language identifiers of the locales that matter to the language choice and their neighbours.
struct TLocaleId {
  QLocale::Language language;
  QLocale::Territory territory;  // AnyTerritory: the language's default identifier
  const char* id;
};
// The first match wins, so a language's AnyTerritory row must follow its specific ones. Australian
// English has no row of its own and gets "0409"; placed first, that row would hide "0809".
constexpr std::array<TLocaleId, 12> kLocaleIds{{
    {QLocale::Chinese, QLocale::Taiwan, "0404"},
    {QLocale::Chinese, QLocale::China, "0804"},
    {QLocale::Chinese, QLocale::HongKong, "0C04"},
    {QLocale::Chinese, QLocale::Singapore, "1004"},
    {QLocale::Chinese, QLocale::Macao, "1404"},
    {QLocale::Chinese, QLocale::AnyTerritory, "0804"},
    {QLocale::English, QLocale::UnitedStates, "0409"},
    {QLocale::English, QLocale::UnitedKingdom, "0809"},
    {QLocale::English, QLocale::AnyTerritory, "0409"},
    {QLocale::Portuguese, QLocale::Portugal, "0816"},
    {QLocale::Portuguese, QLocale::AnyTerritory, "0416"},
    {QLocale::Turkish, QLocale::AnyTerritory, "041F"},
}};

}  // namespace

int LanguageIndex() { return gLanguageIndex.load(); }

// Stores the index unchecked; one outside the table shows up later as an empty base name and an
// empty file path.
void SetLanguageIndex(int index) { gLanguageIndex.store(index); }

QString LanguageBaseName(int index) {
  if (index < 0 || index >= kLanguageCount) return QString();
  return QString::fromLatin1(kLanguages[index].baseName);
}

QString LanguageFilePath(int index) {
  const QString base = LanguageBaseName(index);
  if (base.isEmpty()) return QString();
  return Paths::DataFile(QStringLiteral("Language/") + base + QStringLiteral(".lan"));
}

QString LanguageFilePath() { return LanguageFilePath(LanguageIndex()); }

// Compares the whole name without its last suffix, ignoring case: "turk.lan" gives windows-1254,
// and "Traditional2" is not taken for "Traditional".
const char* LanguageLegacyEncoding(const QString& filePath) {
  const QString base = QFileInfo(filePath).completeBaseName();
  for (const TLanguageEntry& entry : kLanguages) {
    if (base.compare(QLatin1String(entry.baseName), Qt::CaseInsensitive) == 0) return entry.legacyEncoding;
  }
  return TLanguageFile::kDefaultLegacyEncoding;
}

int TakeInstallerLanguage() {
  QSettings registry(Paths::RegistryFile(), QSettings::IniFormat);
  const QString code = registry.value(QLatin1String(kInstallerKey)).toString();
  // The code is consumed even when it is unknown, so it cannot override a language chosen later.
  registry.setValue(QLatin1String(kInstallerKey), QLatin1String(kInstallerConsumed));
  registry.sync();
  for (const TInstallerCode& entry : kInstallerCodes) {
    if (code == QLatin1String(entry.code)) SetLanguageIndex(entry.index);
  }
  return LanguageIndex();
}

QStringList LanguageChoices() {
  QStringList shown;
  for (const TLanguageChoice& choice : kChoices) shown << QString::fromUtf8(choice.shown);
  return shown;
}

// Position 2 gives index 3 with the system identifier "0404" and index 2 otherwise; position 3
// gives 4, since the list has no row for index 3. A position outside the list gives -1.
int LanguageIndexForChoice(int position, const QString& systemLanguageId) {
  if (position < 0 || position >= kLanguageChoiceCount) return -1;
  if (position == kTraditionalChoice && systemLanguageId == QLatin1String("0404")) return kTraditionalTaiwanIndex;
  return kChoices[position].index;
}

// A language without a row, German for instance, gives an empty string.
QString LanguageIdOf(const QLocale& locale) {
  for (const TLocaleId& entry : kLocaleIds) {
    if (entry.language != locale.language()) continue;
    if (entry.territory == QLocale::AnyTerritory || entry.territory == locale.territory()) {
      return QString::fromLatin1(entry.id);
    }
  }
  return QString();
}

int DesktopLanguageIndex(const QLocale& locale) {
  switch (locale.language()) {
    case QLocale::Chinese: {
      const bool traditional = locale.script() == QLocale::TraditionalChineseScript ||
                               locale.territory() == QLocale::Taiwan || locale.territory() == QLocale::HongKong ||
                               locale.territory() == QLocale::Macao;
      // Taiwan's "0404" leads to index 3, Hong Kong's "0C04" and Macao's "1404" to index 2.
      return traditional ? LanguageIndexForChoice(kTraditionalChoice, LanguageIdOf(locale)) : 0;
    }
    case QLocale::Portuguese: return 5;
    case QLocale::Turkish: return 4;
    default: return 1;
  }
}

// The preferred interface language comes first in uiLanguages and can differ from the system
// locale, which SystemLanguageId uses instead.
QLocale DesktopLocale() {
  const QStringList languages = QLocale::system().uiLanguages();
  return languages.isEmpty() ? QLocale::system() : QLocale(languages.first());
}

QString SystemLanguageId() { return LanguageIdOf(QLocale::system()); }

}  // namespace stikora
