#pragma once

#include <QString>

namespace stikora {

// Placeholders a refresh shows for a blank value: after record moves and data-source changes,
// and after an object's properties were edited.
inline const QString kPlaceholderNull = QStringLiteral("<NULL>");
inline const QString kPlaceholderZeros = QStringLiteral("0000");

// A text object's content for a variable value: the value when it has a non-blank character,
// else the placeholder.
inline QString BoundTextContent(const QString& value, const QString& placeholder) {
  return value.trimmed().isEmpty() ? placeholder : value;
}

}  // namespace stikora
