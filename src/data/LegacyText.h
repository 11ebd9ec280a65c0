#pragma once

#include <QByteArray>
#include <QString>

namespace stikora {

// The variable records store their strings in the legacy code page; these adapt them.
QByteArray LegacyEncode(const QString& text);
QString LegacyDecode(const QByteArray& bytes);
// The longest start of text that takes at most maxBytes bytes in the legacy code page,
// never splitting a two-byte character.
QString LegacyLeft(const QString& text, int maxBytes);

}  // namespace stikora
