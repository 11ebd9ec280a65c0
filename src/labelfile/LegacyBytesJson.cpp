/*
 * Carries legacy code page bytes through JSON without loss, as readable text where possible and as
 * hexadecimal otherwise.
 */
#include "labelfile/LegacyBytesJson.h"

#include <QJsonObject>

#include "base/LegacyCodePage.h"
#include "data/FieldsJson.h"

namespace stikora::labelfile {

QJsonValue LegacyBytesToJson(const QByteArray& bytes) {
  bool lossy = false;
  const QString text = FromLegacy(bytes, &lossy);
  // Different bytes may decode to the same text, so converting back must reproduce them.
  if (!lossy && ToLegacy(text) == bytes) return text;
  return QJsonObject{{QStringLiteral("hex"), HexToJson(bytes)}};
}

std::optional<QByteArray> LegacyBytesFromJson(const QJsonValue& value) {
  if (value.isString()) return ToLegacy(value.toString());
  if (value.isObject()) return HexFromJson(value.toObject().value(QStringLiteral("hex")), -1);
  return std::nullopt;
}

}  // namespace stikora::labelfile
