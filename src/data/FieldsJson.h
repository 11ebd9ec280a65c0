#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

#include "data/RecordFields.h"

namespace stikora {

// The JSON description side of the field tables (see TRecordField).

QJsonValue FieldToJson(TFieldType type, const QVariant& value);
// nullopt when the JSON value has the wrong type (a Raw field: the wrong length).
std::optional<QVariant> FieldFromJson(TFieldType type, int extra, const QJsonValue& value);

// A JSON value taken for the field named key as its record can hold it: of the field's type; a
// number finite, whole where the record keeps whole numbers, and within both what the record's
// bytes hold and [lo, hi]; a text no longer than its place in the record (in bytes of the
// legacy code page). nullopt with the reason, naming the key and the range, in *error. Long
// texts are refused from their length alone, before any conversion.
std::optional<QVariant> TakeFieldJson(TFieldType type, int extra, double lo, double hi, const char* key,
                                      const QJsonValue& value, QString* error);

// Raw bytes as a hexadecimal string, and back; size -1 takes any length.
QString HexToJson(const QByteArray& bytes);
std::optional<QByteArray> HexFromJson(const QJsonValue& value, int size);

template <class T, class C>
void FieldsToJson(const T& object, const TRecordFields<T, C>& fields, QJsonObject& out) {
  for (const auto& f : fields) {
    if (!f.key) continue;
    const QJsonValue value = FieldToJson(f.type, WrittenValue(f, object));
    if (!f.group) {
      out.insert(QLatin1String(f.key), value);
      continue;
    }
    QJsonObject group = out.value(QLatin1String(f.group)).toObject();
    group.insert(QLatin1String(f.key), value);
    out.insert(QLatin1String(f.group), group);
  }
}

template <class T, class C>
QJsonObject FieldsToJson(const T& object, const TRecordFields<T, C>& fields) {
  QJsonObject out;
  FieldsToJson(object, fields, out);
  return out;
}

// Fields missing from the JSON object keep the object's values; false with the reason in
// *error at the first value that cannot be taken (the fields before it are set).
template <class T, class C>
bool FieldsFromJson(T& object, const TRecordFields<T, C>& fields, const QJsonObject& in, const C& context,
                    QString* error) {
  for (const auto& f : fields) {
    if (!f.key) continue;
    QJsonValue j = in.value(QLatin1String(f.group ? f.group : f.key));
    if (j.isUndefined()) continue;
    if (f.group) {
      if (!j.isObject()) {
        if (error) *error = QStringLiteral("\"%1\" has the wrong type").arg(QLatin1String(f.group));
        return false;
      }
      j = j.toObject().value(QLatin1String(f.key));
      if (j.isUndefined()) continue;
    }
    const std::optional<QVariant> v = TakeFieldJson(f.type, f.extra, f.lo, f.hi, f.key, j, error);
    if (!v) return false;
    f.set(object, *v, context);
  }
  return true;
}

template <class T>
bool FieldsFromJson(T& object, const TRecordFields<T>& fields, const QJsonObject& in, QString* error) {
  return FieldsFromJson(object, fields, in, TNoContext{}, error);
}

}  // namespace stikora
