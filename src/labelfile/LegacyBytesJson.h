#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <optional>

namespace stikora::labelfile {

// Bytes of the legacy code page as JSON: a string when the text converts back to the same
// bytes, else {"hex": "..."}.
QJsonValue LegacyBytesToJson(const QByteArray& bytes);
std::optional<QByteArray> LegacyBytesFromJson(const QJsonValue& value);

}  // namespace stikora::labelfile
