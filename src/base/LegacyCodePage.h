#pragma once

#include <QByteArray>
#include <QString>

namespace stikora {

// The legacy code page: the byte encoding of label files, the clipboard and printer data.
// Text is QString everywhere inside the program; it becomes bytes only at those boundaries.
// One program-wide setting, "LegacyCodePage" in the registry file, default "GBK".

// The code page name as iconv knows it ("GBK", "CP1252", "BIG5", "SHIFT_JIS", ...).
QString LegacyCodePage();
// Switches the code page for the rest of the process; false (and no change) when the name is
// not a code page this system can convert. An empty name returns to the setting.
bool SetLegacyCodePage(const QString& name);

// Text to code page bytes. Characters the code page cannot hold become "?"; *lossy (when
// given) says whether that happened.
QByteArray ToLegacy(const QString& text, bool* lossy = nullptr);
// Code page bytes to text. Byte sequences that are not valid in the code page become "?".
QString FromLegacy(const QByteArray& bytes, bool* lossy = nullptr);

// True for the double-byte code pages (932, 936, 949, 950 and their aliases), where a byte of
// 0x80 or above starts a two-byte character.
bool IsDoubleByteCodePage(const QString& name);

// Characters of the text as the code page counts them: in a double-byte code page a two-byte
// character counts once; in a single-byte code page every byte is one character.
int LegacyCharCount(const QString& text);

}  // namespace stikora
