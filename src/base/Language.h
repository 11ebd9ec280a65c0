#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace stikora {

// The interface language of the whole program. LanguageIndex selects the language file:
// 0 "Simplified", 1 "English", 2 "Traditional", 3 "Traditional2", 4 "Turk", 5 "Portuguese".
// The settings file stores the index; until it is loaded the index is 0.
constexpr int kLanguageCount = 6;

int LanguageIndex();
// Any value is kept as given (the settings file stores one byte); one outside 0–5 names no file.
void SetLanguageIndex(int index);

// File base name of a language index, empty outside 0–5.
QString LanguageBaseName(int index);

// Data folder + "/Language/" + base name + ".lan" for the active index; empty when the index
// names no language, which leaves every text at its default.
QString LanguageFilePath();
QString LanguageFilePath(int index);

// Code page of a language file written on an older system, chosen by the file's base name
// ("Big5" for the traditional Chinese files, "windows-1252" for English and Portuguese, …);
// GB18030 for names that are not languages.
const char* LanguageLegacyEncoding(const QString& filePath);

// The installer's one-time choice: reads "Language" under "Software\Travo\Stikora\Settings" of
// the registry stand-in and overwrites it with "Null". "chs" selects 0, "en" 5, "cht" 3; any
// other value keeps the current index. Returns the index now in force.
int TakeInstallerLanguage();

// The options dialog's language list, in list order (five entries).
QStringList LanguageChoices();
constexpr int kLanguageChoiceCount = 5;

// LanguageIndex for a position in the options dialog's list. Position 2 (traditional Chinese)
// becomes 3 when the system's default language is "0404". Unknown positions give -1.
int LanguageIndexForChoice(int position, const QString& systemLanguageId);

// Four-digit hexadecimal language identifier of a locale ("0804" Chinese (PRC), "0404"
// Chinese (Taiwan), "0409" English (United States), …); empty when the locale has none here.
QString LanguageIdOf(const QLocale& locale);
// The language of a desktop locale on a first start: simplified Chinese for Chinese in simplified
// script (zh_CN, zh_SG), traditional for zh_TW, zh_HK and zh_MO (the Taiwan file where the
// identifier is "0404", as the options dialog chooses), Portuguese for pt, Turkish for tr,
// English for everything else.
int DesktopLanguageIndex(const QLocale& locale);
// The locale of the desktop's interface language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
QLocale DesktopLocale();

// The identifier of the system's default locale, which stands in for the machine's default
// language value.
QString SystemLanguageId();

}  // namespace stikora
