#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

#include "data/OutputFormat.h"

namespace stikora::labelfile {

// One member of a plain record and its name in the label's JSON description.
template <class S>
struct TJsonMember {
  const char* key;
  std::variant<QString S::*, int S::*, double S::*, char S::*, std::uint16_t S::*, TOutputFormat S::*> member;
};

const std::vector<TJsonMember<TOutputFormat>>& OutputFormatMembers();

template <class S>
QJsonObject MembersToJson(const S& record, const std::vector<TJsonMember<S>>& members);
template <class S>
bool MembersFromJson(S& record, const std::vector<TJsonMember<S>>& members, const QJsonObject& in, QString* error);

template <class S>
QJsonObject MembersToJson(const S& record, const std::vector<TJsonMember<S>>& members) {
  QJsonObject out;
  for (const auto& m : members) {
    const QLatin1String key(m.key);
    std::visit(
        [&](auto ptr) {
          using V = std::remove_cvref_t<decltype(record.*ptr)>;
          if constexpr (std::is_same_v<V, QString>)
            out.insert(key, record.*ptr);
          else if constexpr (std::is_same_v<V, char>)
            out.insert(key, (record.*ptr) ? QString(QChar(static_cast<uchar>(record.*ptr))) : QString());
          else if constexpr (std::is_same_v<V, TOutputFormat>)
            out.insert(key, MembersToJson(record.*ptr, OutputFormatMembers()));
          else
            out.insert(key, static_cast<double>(record.*ptr));
        },
        m.member);
  }
  return out;
}

// Members missing from the JSON keep their values; a value of the wrong type is an error.
template <class S>
bool MembersFromJson(S& record, const std::vector<TJsonMember<S>>& members, const QJsonObject& in, QString* error) {
  for (const auto& m : members) {
    const QJsonValue j = in.value(QLatin1String(m.key));
    if (j.isUndefined()) continue;
    bool ok = true;
    std::visit(
        [&](auto ptr) {
          using V = std::remove_cvref_t<decltype(record.*ptr)>;
          if constexpr (std::is_same_v<V, QString>) {
            ok = j.isString();
            if (ok) record.*ptr = j.toString();
          } else if constexpr (std::is_same_v<V, char>) {
            const QString s = j.toString();
            ok = j.isString() && s.size() <= 1 && (s.isEmpty() || s[0].unicode() < 256);
            if (ok) record.*ptr = s.isEmpty() ? '\0' : static_cast<char>(s[0].unicode());
          } else if constexpr (std::is_same_v<V, TOutputFormat>) {
            ok = j.isObject() && MembersFromJson(record.*ptr, OutputFormatMembers(), j.toObject(), error);
          } else {
            ok = j.isDouble();
            if (ok) record.*ptr = static_cast<V>(j.toDouble());
          }
        },
        m.member);
    if (!ok) {
      if (error && error->isEmpty()) *error = QStringLiteral("\"%1\" has the wrong type").arg(QLatin1String(m.key));
      return false;
    }
  }
  return true;
}

// Bytes of the legacy code page as JSON: a string when the text converts back to the same
// bytes, else {"hex": "..."}.
QJsonValue LegacyBytesToJson(const QByteArray& bytes);
std::optional<QByteArray> LegacyBytesFromJson(const QJsonValue& value);
// Raw bytes as a hexadecimal string.
std::optional<QByteArray> HexFromJson(const QJsonValue& value, int size);

}  // namespace stikora::labelfile
