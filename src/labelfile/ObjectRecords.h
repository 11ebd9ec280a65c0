#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "data/RecordBlob.h"
#include "data/RecordBytes.h"
#include "labelfile/ObjectFields.h"

namespace stikora {
class TOAControl;
class TLabelDocument;
}  // namespace stikora

namespace stikora::labelfile {

// Which zoom factors an object takes around setting its fields (see ReadObjectRecord).
enum class TZoomRule {
  Standard,      // factor A, fields, factor B
  PictureFirst,  // the document's factor, then as Standard
  OnlyB,         // fields, factor B
};

// How one object kind goes to and from its file record and its JSON description. Each kind
// registers itself from its own source file.
struct TObjectKindRecord {
  int typeCode = 0;
  const char* jsonKind = "";
  // Record size in each layout family (lyV300 … lyV3400); 0 = the kind does not exist there.
  std::array<int, kLayoutCount> sizes{};
  int zoomAt = -1;      // f64 in the 3400 layout
  int notPrintAt = -1;  // i32 in the 3400 layout
  TZoomRule zoomRule = TZoomRule::Standard;

  // Whether an object belongs to this kind.
  std::function<bool(const TOAControl&)> matches;
  // The fields only (without zoom and do-not-print), into a zeroed record of sizes[lyV3400].
  std::function<void(const TOAControl&, TRecordBytes&, TBlobWriter&)> write;
  // Sets the fields from a record in the 3400 layout; false with a reason when damaged.
  std::function<bool(TOAControl&, const TRecordBytes&, const TBlobReader&, const TReadContext&, QString*)> read;
  std::function<void(const TOAControl&, QJsonObject&)> toJson;
  std::function<bool(TOAControl&, const QJsonObject&, const TReadContext&, QString*)> fromJson;
  // Why a record in the 3400 layout cannot be taken (empty when it can); may be null.
  std::function<QString(const TRecordBytes&)> validate;
  // Turns a record of an older layout into the 3400 layout (fields it lacks stay zero). Null
  // when the kind's older records already are the 3400 layout, cut short.
  std::function<QByteArray(const QByteArray& old, const TReadContext&)> upgrade;
};

// A kind's identity and layout; its conversions are added with SetKindFields.
TObjectKindRecord KindRecord(int typeCode, const char* jsonKind, std::array<int, kLayoutCount> sizes, int zoomAt,
                             int notPrintAt);
void RegisterKindRecord(TObjectKindRecord kind);
const TObjectKindRecord* KindRecordForCode(int typeCode);
const TObjectKindRecord* KindRecordForJson(const QString& jsonKind);
const TObjectKindRecord* KindRecordFor(const TOAControl& object);

// Builds the four conversions of a kind from its field table.
template <class T>
void SetKindFields(TObjectKindRecord& kind, std::vector<TObjectField<T>> fields,
                   std::function<void(T&)> begin = nullptr, std::function<void(T&)> end = nullptr) {
  auto table = std::make_shared<const std::vector<TObjectField<T>>>(std::move(fields));
  kind.matches = [](const TOAControl& o) { return dynamic_cast<const T*>(&o) != nullptr; };
  kind.write = [table](const TOAControl& o, TRecordBytes& r, TBlobWriter& blob) {
    WriteFields(static_cast<const T&>(o), *table, r, blob);
  };
  kind.read = [table, begin, end](TOAControl& o, const TRecordBytes& r, const TBlobReader& blob, const TReadContext& c,
                                  QString* error) {
    T& t = static_cast<T&>(o);
    if (begin) begin(t);
    const bool ok = ReadFields(t, *table, r, blob, c, error);
    if (end) end(t);
    return ok;
  };
  kind.toJson = [table](const TOAControl& o, QJsonObject& out) { FieldsToJson(static_cast<const T&>(o), *table, out); };
  kind.fromJson = [table, begin, end](TOAControl& o, const QJsonObject& in, const TReadContext& c, QString* error) {
    T& t = static_cast<T&>(o);
    if (begin) begin(t);
    const bool ok = FieldsFromJson(t, *table, in, c, error);
    if (end) end(t);
    return ok;
  };
}

// A byte range moved from an older record layout to the 3400 layout.
struct TByteMove {
  int from;
  int to;
  int length;
};
// Copies the ranges of `old` into a zeroed record of `size` bytes.
TRecordBytes MoveBytes(const QByteArray& old, int size, std::initializer_list<TByteMove> moves);

// The record of one object: the kind's fields plus zoom and do-not-print.
QByteArray WriteObjectRecord(const TObjectKindRecord& kind, const TOAControl& object, TBlobWriter& blob);

// Creates an object from its record and appends it to the document. From a file (fromFile)
// the object takes zoom A = the document's ZoomPercent / 100 before its fields and B = the
// record's zoom after them; a pasted object the other way round. nullptr with a reason in
// *error when the record is damaged (the object is then not added).
TOAControl* ReadObjectRecord(TLabelDocument& document, const TObjectKindRecord& kind, const QByteArray& record,
                             int version, const TBlobReader& blob, bool fromFile, QString* error);
// The same without adding the object to the document.
std::unique_ptr<TOAControl> BuildObjectFromRecord(TLabelDocument& document, const TObjectKindRecord& kind,
                                                  const QByteArray& record, int version, const TBlobReader& blob,
                                                  bool fromFile, QString* error);

// The "do not print" flag and the record's zoom, common to every kind.
bool NotPrintOf(const TOAControl& object);
void SetNotPrint(TOAControl& object, bool v);

}  // namespace stikora::labelfile
