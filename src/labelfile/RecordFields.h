#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "data/RecordBytes.h"
#include "labelfile/LabelBlob.h"
#include "labelfile/LabelFileFormat.h"

namespace stikora::labelfile {

// What a record reader knows besides the record: the file's version and the zoom factor the
// object carries while its fields are set.
struct TReadContext {
  int version = kVersion3400;
  double zoomA = 1.0;
  bool fromFile = true;   // false for objects pasted from the clipboard
  int printerDpi = 203;   // the resolution of the document's printer
  TLayout Layout() const { return LayoutOf(version); }
};

// How a field is stored in the record and shown in the label's JSON description.
enum class TFieldType {
  I32,        // i32; JSON number
  U8,         // byte; JSON number
  Bool,       // byte 0/1; JSON true/false
  F64,        // double; JSON number. Millimetre fields: a value beyond kMaxMillimetres is damage
  Str,        // length-prefixed string of `extra` characters; JSON string
  Color,      // 32-bit colour, red in the low byte; JSON "#rrggbb"
  BlobText,   // i32 length at `at`, i32 blob offset at `extra`; JSON string
  BlobBytes,  // like BlobText, for pictures (no length limit); JSON base64
};

// Positions and sizes beyond this many millimetres cannot come from a label: a damaged file.
inline constexpr double kMaxMillimetres = 10000.0;

// One field of an object record: its JSON name, its place in the version 3400 layout, and how
// it is taken from and given to the object. The order of a table is the order in which a
// reader sets the fields. A field without a key is written to the file but is not part of
// the JSON description (values the reader does not take back).
template <class T>
struct TRecordField {
  const char* key;
  TFieldType type;
  int at;
  int extra = 0;
  std::function<QVariant(const T&)> get;
  std::function<void(T&, const QVariant&, const TReadContext&)> set;
};

// Field built from a getter and a setter of the object (or of one of its base classes).
template <class T, class B, class R, class C, class A>
TRecordField<T> Field(const char* key, TFieldType type, int at, R (B::*get)() const, void (C::*set)(A),
                      int extra = 0) {
  using V = std::remove_cvref_t<A>;
  return {key, type, at, extra, [get](const T& o) { return QVariant::fromValue<V>(static_cast<V>((o.*get)())); },
          [set](T& o, const QVariant& v, const TReadContext&) { (o.*set)(v.value<V>()); }};
}

// Colours as the file keeps them.
std::int32_t ToColorRef(const QColor& c);
QColor FromColorRef(std::int32_t v);

// Low-level field access used by the templates below.
void PutField(TRecordBytes& r, TFieldType type, int at, int extra, const QVariant& value, TBlobWriter& blob);
// nullopt when the field is damaged (blob reference out of range, impossible number).
std::optional<QVariant> GetField(const TRecordBytes& r, TFieldType type, int at, int extra, const TBlobReader& blob);
QJsonValue FieldToJson(TFieldType type, const QVariant& value);
// nullopt when the JSON value has the wrong type.
std::optional<QVariant> FieldFromJson(TFieldType type, const QJsonValue& value);

template <class T>
void WriteFields(const T& object, const std::vector<TRecordField<T>>& fields, TRecordBytes& record,
                 TBlobWriter& blob) {
  for (const auto& f : fields) PutField(record, f.type, f.at, f.extra, f.get(object), blob);
}

// False with the field's name in *error at the first damaged field; fields before it are set.
template <class T>
bool ReadFields(T& object, const std::vector<TRecordField<T>>& fields, const TRecordBytes& record,
                const TBlobReader& blob, const TReadContext& context, QString* error) {
  for (const auto& f : fields) {
    const std::optional<QVariant> v = GetField(record, f.type, f.at, f.extra, blob);
    if (!v) {
      if (error) *error = QStringLiteral("damaged field at offset %1").arg(f.at);
      return false;
    }
    f.set(object, *v, context);
  }
  return true;
}

template <class T>
void FieldsToJson(const T& object, const std::vector<TRecordField<T>>& fields, QJsonObject& out) {
  for (const auto& f : fields)
    if (f.key) out.insert(QLatin1String(f.key), FieldToJson(f.type, f.get(object)));
}

// Fields missing from the JSON object keep the object's values.
template <class T>
bool FieldsFromJson(T& object, const std::vector<TRecordField<T>>& fields, const QJsonObject& in,
                    const TReadContext& context, QString* error) {
  for (const auto& f : fields) {
    if (!f.key) continue;
    const QJsonValue j = in.value(QLatin1String(f.key));
    if (j.isUndefined()) continue;
    const std::optional<QVariant> v = FieldFromJson(f.type, j);
    if (!v) {
      if (error) *error = QStringLiteral("\"%1\" has the wrong type").arg(QLatin1String(f.key));
      return false;
    }
    f.set(object, *v, context);
  }
  return true;
}

}  // namespace stikora::labelfile
