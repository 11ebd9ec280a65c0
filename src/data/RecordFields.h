#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/RecordBlob.h"
#include "data/RecordBytes.h"

namespace stikora {

// How a field is stored in its record and shown in the label's JSON description.
enum class TFieldType {
  I32,        // i32; JSON number
  U8,         // byte; JSON number
  U16,        // u16; JSON number
  Bool,       // byte 0/1; JSON true/false
  F64,        // double; JSON number
  Mm,         // double in millimetres; JSON number. A value beyond kMaxMillimetres in a file is damage
  Char,       // byte; JSON string of one character of code 0-255, or "" for 0
  Str,        // length-prefixed string of `extra` characters; JSON string
  Raw,        // `extra` bytes kept as they are; JSON hexadecimal string
  Color,      // 32-bit colour, red in the low byte; JSON "#rrggbb"
  BlobText,   // i32 length at `at`, i32 blob offset at `extra`; JSON string
  TextLines,  // like BlobText for a text of lines. JSON string whose lone LFs become the label's
              // line break CR LF; a text that holds a lone LF itself is {"exact": "..."}
  BlobBytes,  // like BlobText, for pictures (no length limit); JSON base64
};

// Positions beyond this many millimetres cannot come from a label: a damaged file.
inline constexpr double kMaxMillimetres = 10000.0;

// What the reader of a record knows besides it: nothing, for most records.
struct TNoContext {};

// One stored field of a record: its name in the JSON description, its type and its place in
// the record, and how it is taken from and given to the object that holds it. A table of these
// describes a record once, for the bytes and for the JSON alike; the order of a table is the
// order in which a reader sets the fields. A field without a key is written to the record but
// is not part of the JSON description (values the reader does not take back); a field with a
// group stands in the JSON object of that name (a record kept inside another one).
template <class T, class C = TNoContext>
struct TRecordField {
  const char* key;
  TFieldType type;
  int at;
  int extra = 0;
  std::function<QVariant(const T&)> get;
  std::function<void(T&, const QVariant&, const C&)> set;
  // Numbers outside [lo, hi] are damage in a record and an error in a description.
  double lo = -std::numeric_limits<double>::infinity();
  double hi = std::numeric_limits<double>::infinity();
  const char* group = nullptr;
};

template <class T, class C = TNoContext>
using TRecordFields = std::vector<TRecordField<T, C>>;

// The field with the range its values must lie in.
template <class T, class C>
TRecordField<T, C> Limit(TRecordField<T, C> field, double lo, double hi) {
  field.lo = lo;
  field.hi = hi;
  return field;
}

// A field value as the member type that holds it.
template <class V>
V FromFieldValue(const QVariant& v) {
  if constexpr (std::is_same_v<V, QString>)
    return v.toString();
  else if constexpr (std::is_floating_point_v<V>)
    return static_cast<V>(v.toDouble());
  else if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool>)
    return static_cast<V>(v.toInt());
  else
    return v.value<V>();
}

// Field kept in a data member of the record.
template <class T, class C = TNoContext, class V>
TRecordField<T, C> Member(const char* key, TFieldType type, int at, V T::*member, int extra = 0) {
  return {key,
          type,
          at,
          extra,
          [member](const T& o) { return QVariant::fromValue<V>(o.*member); },
          [member](T& o, const QVariant& v, const C&) { o.*member = FromFieldValue<V>(v); }};
}

// Field built from a getter and a setter of the object (or of one of its base classes).
template <class T, class C = TNoContext, class B, class R, class S, class A>
TRecordField<T, C> Accessor(const char* key, TFieldType type, int at, R (B::*get)() const, void (S::*set)(A),
                            int extra = 0) {
  using V = std::remove_cvref_t<A>;
  return {key,
          type,
          at,
          extra,
          [get](const T& o) { return QVariant::fromValue<V>(static_cast<V>((o.*get)())); },
          [set](T& o, const QVariant& v, const C&) { (o.*set)(v.value<V>()); }};
}

// The fields of a record S kept inside T at `at`, named `group` in the JSON description.
template <class T, class S, class C>
TRecordFields<T, C> Nested(const char* group, int at, S T::*member, const TRecordFields<S, C>& fields) {
  TRecordFields<T, C> out;
  for (const TRecordField<S, C>& f : fields)
    out.push_back({f.key, f.type, at + f.at, f.extra, [member, get = f.get](const T& o) { return get(o.*member); },
                   [member, set = f.set](T& o, const QVariant& v, const C& c) { set(o.*member, v, c); }, f.lo, f.hi,
                   group});
  return out;
}

// The fields of several tables as one table.
template <class T, class C>
TRecordFields<T, C> Joined(std::initializer_list<TRecordFields<T, C>> tables) {
  TRecordFields<T, C> out;
  for (const auto& t : tables) out.insert(out.end(), t.begin(), t.end());
  return out;
}

// A named number in a record that is kept as its bytes (a std::array of N bytes): its key in
// the JSON description, its type (U8, U16 or I32, little-endian) and its place.
struct TByteField {
  const char* key;
  TFieldType type;
  int at;
  constexpr int Width() const { return type == TFieldType::U8 ? 1 : type == TFieldType::U16 ? 2 : 4; }
};

template <size_t N>
std::int32_t ByteFieldValue(const std::array<std::uint8_t, N>& bytes, const TByteField& f) {
  std::uint32_t v = 0;
  for (int i = f.Width() - 1; i >= 0; --i) v = v << 8 | bytes[f.at + i];
  return static_cast<std::int32_t>(v);
}

template <size_t N>
void SetByteFieldValue(std::array<std::uint8_t, N>& bytes, const TByteField& f, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < f.Width(); ++i) bytes[f.at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The table row of a byte-kept record's named number (T::Bytes holds the record).
template <class T>
TRecordField<T> BytesField(const TByteField& f) {
  return {f.key,
          f.type,
          f.at,
          0,
          [f](const T& o) { return QVariant(ByteFieldValue(o.Bytes, f)); },
          [f](T& o, const QVariant& v, const TNoContext&) { SetByteFieldValue(o.Bytes, f, v.toInt()); }};
}

// Colours as records keep them.
std::int32_t ToColorRef(const QColor& c);
QColor FromColorRef(std::int32_t v);

// Low-level field access used by the templates below.
void PutField(TRecordBytes& r, TFieldType type, int at, int extra, const QVariant& value, TBlobWriter& blob);
// nullopt when the field is damaged (blob reference out of range, impossible number).
std::optional<QVariant> GetField(const TRecordBytes& r, TFieldType type, int at, int extra, const TBlobReader& blob);
// Whether a number lies in [lo, hi] (values that are no numbers, and fields without limits,
// always do).
bool InRange(TFieldType type, const QVariant& value, double lo, double hi);
// The range a number of the field must lie in: its own limits, narrowed for millimetres to
// kMaxMillimetres either way (a description must not make what the reader takes for damage).
std::pair<double, double> FieldBounds(TFieldType type, double lo, double hi);

// A number as it is written: within the field's bounds, at the nearest one when outside (or
// at the lower one when no number at all). An object may derive a value beyond what a reader
// takes, such as the wanted height of a picture far taller than wide; written as it stands, it
// would make a file its own reader refuses as damaged.
QVariant WithinBounds(TFieldType type, const QVariant& value, double lo, double hi);

template <class T, class C>
QVariant WrittenValue(const TRecordField<T, C>& f, const T& object) {
  return WithinBounds(f.type, f.get(object), f.lo, f.hi);
}

template <class T, class C>
void WriteFields(const T& object, const TRecordFields<T, C>& fields, TRecordBytes& record, TBlobWriter& blob) {
  for (const auto& f : fields) PutField(record, f.type, f.at, f.extra, WrittenValue(f, object), blob);
}

// False with the field's place in *error at the first damaged field; fields before it are set.
template <class T, class C>
bool ReadFields(T& object, const TRecordFields<T, C>& fields, const TRecordBytes& record, const TBlobReader& blob,
                const C& context, QString* error) {
  for (const auto& f : fields) {
    const std::optional<QVariant> v = GetField(record, f.type, f.at, f.extra, blob);
    if (!v || !InRange(f.type, *v, f.lo, f.hi)) {
      if (error) *error = QStringLiteral("damaged field at offset %1").arg(f.at);
      return false;
    }
    f.set(object, *v, context);
  }
  return true;
}

// A record of `size` bytes without blob fields, as its bytes and back. Reading starts from the
// record's defaults; missing bytes read as zero.
template <class T>
QByteArray RecordToBytes(const T& object, const TRecordFields<T>& fields, int size) {
  TRecordBytes r(size);
  TBlobWriter noBlob;
  WriteFields(object, fields, r, noBlob);
  return r.Bytes();
}

template <class T>
T RecordFromBytes(const QByteArray& bytes, const TRecordFields<T>& fields, int size) {
  T object;
  ReadFields(object, fields, TRecordBytes(bytes, size), TBlobReader(), TNoContext{}, nullptr);
  return object;
}

}  // namespace stikora
