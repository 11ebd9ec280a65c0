/*
 * Turns object records into objects and back through a registry of kinds, each holding its type
 * code, record sizes and conversion functions. Reading picks the two zoom factors, widens an older
 * record to the 3400 layout, lets the kind validate it, and only then constructs the object and
 * sets its fields between the two zooms. Writing runs the kind's field writer and then adds zoom
 * and do-not-print at the kind's offsets. Kinds have to be registered before a lookup can find
 * them.
 */
#include "labelfile/ObjectRecords.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "document/LabelDocument.h"
#include "document/Zoom.h"
#include "objects/OAControl.h"
#include "objects/ObjectClasses.h"

namespace stikora::labelfile {
namespace {

// The list is built on first call, so kinds can register from static initialisers of other source
// files, whose order is unspecified.
std::vector<TObjectKindRecord>& Kinds() {
  static std::vector<TObjectKindRecord> kinds;
  return kinds;
}

// A zoom factor from a file: within the document's range, else the fallback.
double SaneZoom(double z, double fallback) {
  // NaN fails both range comparisons, so it has to be caught by the finite test. The limits are
  // percentages, the factor is not.
  if (!std::isfinite(z) || z < kMinZoom / 100.0 || z > kMaxZoom / 100.0) return fallback;
  return z;
}

}  // namespace

TObjectKindRecord KindRecord(int typeCode, const char* jsonKind, std::array<int, kLayoutCount> sizes, int zoomAt,
                             int notPrintAt) {
  TObjectKindRecord kind;
  kind.typeCode = typeCode;
  kind.jsonKind = jsonKind;
  kind.sizes = sizes;
  kind.zoomAt = zoomAt;
  kind.notPrintAt = notPrintAt;
  return kind;
}

// A second registration for the same type code replaces the first in place. Adding a kind may move
// the whole list, so pointers from the lookups do not outlive a later registration.
void RegisterKindRecord(TObjectKindRecord kind) {
  for (auto& k : Kinds())
    if (k.typeCode == kind.typeCode) {
      k = std::move(kind);
      return;
    }
  Kinds().push_back(std::move(kind));
}

const TObjectKindRecord* KindRecordForCode(int typeCode) {
  for (const auto& k : Kinds())
    if (k.typeCode == typeCode) return &k;
  return nullptr;
}

const TObjectKindRecord* KindRecordForJson(const QString& jsonKind) {
  for (const auto& k : Kinds())
    if (jsonKind == QLatin1String(k.jsonKind)) return &k;
  return nullptr;
}

const TObjectKindRecord* KindRecordFor(const TOAControl& object) {
  // The horizontal/vertical line is also a line: the more specific kinds are asked first.
  const TObjectKindRecord* found = nullptr;
  // Matching is by dynamic_cast, so a derived object matches its base kind too. The highest type
  // code wins whatever the registration order, which means a derived kind needs a higher code than
  // its base.
  for (const auto& k : Kinds())
    if (k.matches && k.matches(object) && (!found || k.typeCode > found->typeCode)) found = &k;
  return found;
}

TRecordBytes MoveBytes(const QByteArray& old, int size, std::initializer_list<TByteMove> moves) {
  TRecordBytes r(size);
  // A range reaching past the end of a short old record yields fewer bytes or none, and the rest
  // of the target keeps its zeros.
  for (const TByteMove& m : moves) {
    const QByteArray part = old.mid(m.from, m.length);
    r.PutRaw(m.to, part);
  }
  return r;
}

bool NotPrintOf(const TOAControl& object) { return object.DoNotPrint(); }

void SetNotPrint(TOAControl& object, bool v) { object.SetVirReadPr(v ? 1 : 0); }

QByteArray WriteObjectRecord(const TObjectKindRecord& kind, const TOAControl& object, TBlobWriter& blob) {
  TRecordBytes r(kind.sizes[lyV3400]);
  kind.write(object, r, blob);
  // An offset of -1 marks a field the kind does not have.
  if (kind.zoomAt >= 0) r.PutF64(kind.zoomAt, object.Zoom());
  if (kind.notPrintAt >= 0) r.PutI32(kind.notPrintAt, NotPrintOf(object) ? 1 : 0);
  return r.Bytes();
}

TOAControl* ReadObjectRecord(TLabelDocument& document, const TObjectKindRecord& kind, const QByteArray& record,
                             int version, const TBlobReader& blob, bool fromFile, QString* error) {
  std::unique_ptr<TOAControl> object = BuildObjectFromRecord(document, kind, record, version, blob, fromFile, error);
  return object ? document.AddObject(std::move(object)) : nullptr;
}

std::unique_ptr<TOAControl> BuildObjectFromRecord(TLabelDocument& document, const TObjectKindRecord& kind,
                                                  const QByteArray& record, int version, const TBlobReader& blob,
                                                  bool fromFile, QString* error) {
  const TObjectClass* cls = TObjectClasses::ForKind(kind.typeCode);
  if (!cls || !cls->construct) {
    if (error) *error = QStringLiteral("objects of type %1 are not available").arg(kind.typeCode);
    return nullptr;
  }
  const double documentZoom = document.ZoomFactor();
  TReadContext context{version, 1.0, fromFile, document.PrinterSetting().Dpi()};
  const TLayout layout = context.Layout();
  TRecordBytes record3400(record, kind.sizes[lyV3400]);
  // Every layout keeps the record's zoom in its last eight bytes, before the do-not-print and
  // printer-variable fields that only 1112 and later have.
  const double recordZoom =
      SaneZoom(layout == lyV3400 ? record3400.F64(kind.zoomAt)
                                 : TRecordBytes(record, kind.sizes[layout]).F64(kind.sizes[layout] - 8),
               documentZoom);
  // With the document at 200 % and a record zoom of 1.0, a file object gets its fields at 2.0 and
  // ends at 1.0; a pasted one gets them at 1.0 and ends at 2.0.
  const double a = fromFile ? documentZoom : recordZoom;
  const double b = fromFile ? recordZoom : documentZoom;
  context.zoomA = a;
  // The upgrade may convert pixels at zoomA, so the context must be complete by now.
  if (kind.upgrade && layout != lyV3400) record3400 = TRecordBytes(kind.upgrade(record, context), kind.sizes[lyV3400]);

  if (kind.validate) {
    const QString why = kind.validate(record3400);
    if (!why.isEmpty()) {
      if (error) *error = why;
      return nullptr;
    }
  }
  std::unique_ptr<TOAControl> object = cls->construct(&document.Objects());
  if (!object) return nullptr;
  if (kind.zoomRule == TZoomRule::PictureFirst) object->SetZoom(documentZoom);
  if (kind.zoomRule != TZoomRule::OnlyB) object->SetZoom(a);
  // Older layouts have no do-not-print field: their objects all print.
  if (kind.notPrintAt >= 0 && layout == lyV3400) SetNotPrint(*object, record3400.I32(kind.notPrintAt) == 1);
  // On failure the half-filled object is destroyed here and never reaches the document.
  if (!kind.read(*object, record3400, blob, context, error)) return nullptr;
  object->SetZoom(b);
  return object;
}

}  // namespace stikora::labelfile
