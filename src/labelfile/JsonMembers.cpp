/*
 * Names the output format's fields for JSON and converts legacy code page bytes and raw bytes to
 * JSON values and back. Bytes that text cannot carry exactly become a hex object, so the reader
 * picks the decoding by the value's JSON type.
 */
#include "labelfile/JsonMembers.h"

#include "base/LegacyCodePage.h"

namespace stikora::labelfile {

const std::vector<TJsonMember<TOutputFormat>>& OutputFormatMembers() {
  using O = TOutputFormat;
  static const std::vector<TJsonMember<O>> members{
      {"maxLength", &O::MaxLength},
      {"prefix", &O::Prefix},
      {"suffix", &O::Suffix},
      {"showDecimals", &O::ShowDecimals},
      {"decimalDigits", &O::DecimalDigits},
      {"decimalSign", &O::DecimalSign},
      {"thousandsSep", &O::ThousandsSep},
      {"fillEnabled", &O::FillEnabled},
      {"fillChar", &O::FillChar},
      {"fillLength", &O::FillLength},
  };
  return members;
}

QJsonValue LegacyBytesToJson(const QByteArray& bytes) {
  bool lossy = false;
  const QString text = FromLegacy(bytes, &lossy);
  // Converting back also catches bytes that decode without loss but encode differently.
  if (!lossy && ToLegacy(text) == bytes) return text;
  return QJsonObject{{QStringLiteral("hex"), QString::fromLatin1(bytes.toHex())}};
}

std::optional<QByteArray> LegacyBytesFromJson(const QJsonValue& value) {
  if (value.isString()) return ToLegacy(value.toString());
  // Size -1 accepts any length; a missing "hex" yields nullopt.
  if (value.isObject()) return HexFromJson(value.toObject().value(QStringLiteral("hex")), -1);
  return std::nullopt;
}

std::optional<QByteArray> HexFromJson(const QJsonValue& value, int size) {
  if (!value.isString()) return std::nullopt;
  const QByteArray text = value.toString().toLatin1();
  if (text.size() % 2 != 0) return std::nullopt;
  // fromHex skips characters that are not digits, so "4x1y" would quietly pass as the byte 0x41.
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  QByteArray bytes = QByteArray::fromHex(text);
  if (size >= 0 && bytes.size() != size) return std::nullopt;
  return bytes;
}

}  // namespace stikora::labelfile
