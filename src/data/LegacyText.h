#pragma once

#include <QString>

namespace stikora {

// The longest start of text that takes at most maxBytes bytes in the legacy code page,
// never splitting a two-byte character (output formats cut values by bytes).
QString LegacyLeft(const QString& text, int maxBytes);

}  // namespace stikora
