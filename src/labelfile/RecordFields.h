#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <limits>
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
  bool fromFile = true;  // false for objects pasted from the clipboard
  int printerDpi = 203;  // the resolution of the document's printer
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
  TextLines,  // like BlobText for a text of lines. JSON string whose lone LFs become the label's
              // line break CR LF; a text that holds a lone LF itself is {"exact": "..."}
  BlobBytes,  // like BlobText, for pictures (no length limit); JSON base64
};

// Positions beyond this many millimetres cannot come from a label: a damaged file.
inline constexpr double kMaxMillimetres = 10000.0;
// Objects are drawn as bitmaps at up to 600 %: sizes beyond this are damage, not labels.
inline constexpr double kMaxObjectMillimetres = 600.0;
// Sizes in screen pixels (line widths, text boxes) and printer dots beyond these are damage.
inline constexpr int kMaxPixels = 20000;
inline constexpr int kMaxDots = 2000;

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
  // Numbers outside [lo, hi] are damage in a file and an error in a description.
  double lo = -std::numeric_limits<double>::infinity();
  double hi = std::numeric_limits<double>::infinity();
};

// The field with the range its values must lie in.
template <class T>
TRecordField<T> Limit(TRecordField<T> field, double lo, double hi) {
  field.lo = lo;
  field.hi = hi;
  return field;
}

// Field built from a getter and a setter of the object (or of one of its base classes).
template <class T, class B, class R, class C, class A>
TRecordField<T> Field(const char* key, TFieldType type, int at, R (B::*get)() const, void (C::*set)(A), int extra = 0) {
  using V = std::remove_cvref_t<A>;
  return {key,
          type,
          at,
          extra,
          [get](const T& o) { return QVariant::fromValue<V>(static_cast<V>((o.*get)())); },
          [set](T& o, const QVariant& v, const TReadContext&) { (o.*set)(v.value<V>()); }};
}

// The printer resolution an object renders its printer fonts and bars at. A resolution no
// printer has (older files may hold 0) becomes the document printer's.
inline constexpr int kMinPrinterDpi = 72;
inline constexpr int kMaxPrinterDpi = 1200;
template <class T>
TRecordField<T> PrnDpiField(int at, bool fromFileOnly) {
  return {"prnDPI",
          TFieldType::I32,
          at,
          0,
          [](const T& o) { return QVariant(o.PrnDPI()); },
          [fromFileOnly](T& o, const QVariant& v, const TReadContext& c) {
            const int dpi = v.toInt();
            const bool usable = dpi >= kMinPrinterDpi && dpi <= kMaxPrinterDpi && (c.fromFile || !fromFileOnly);
            o.SetPrnDPI(usable ? dpi : c.printerDpi);
          }};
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
// Whether a number lies in [lo, hi] (values that are no numbers always do).
bool InRange(TFieldType type, const QVariant& value, double lo, double hi);

template <class T>
void WriteFields(const T& object, const std::vector<TRecordField<T>>& fields, TRecordBytes& record, TBlobWriter& blob) {
  for (const auto& f : fields) PutField(record, f.type, f.at, f.extra, f.get(object), blob);
}

// False with the field's name in *error at the first damaged field; fields before it are set.
template <class T>
bool ReadFields(T& object, const std::vector<TRecordField<T>>& fields, const TRecordBytes& record,
                const TBlobReader& blob, const TReadContext& context, QString* error) {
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
    if (!InRange(f.type, *v, f.lo, f.hi)) {
      if (error)
        *error = QStringLiteral("\"%1\" must lie between %2 and %3").arg(QLatin1String(f.key)).arg(f.lo).arg(f.hi);
      return false;
    }
    f.set(object, *v, context);
  }
  return true;
}

}  // namespace stikora::labelfile
