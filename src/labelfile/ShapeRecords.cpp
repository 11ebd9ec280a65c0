// Records of the lines, rectangle, ellipse and inverse area.
#include "labelfile/ObjectRecords.h"
#include "objects/OAEllipse.h"
#include "objects/OAHVLine.h"
#include "objects/OAInvertArea.h"
#include "objects/OALine.h"
#include "objects/OARectangle.h"
#include "objects/ObjectClasses.h"
#include "objects/Units.h"

namespace stikora::labelfile {
namespace {

using F = TFieldType;
using Ctx = TReadContext;

// A line is drawn as a bitmap over its end points: every coordinate lies in a range no wider
// than the largest object, whatever the order in which the end points are set.
constexpr double kLineLow = -100;
// This gives -100 + 600 = 500, so two end points within the limits are at most 600 mm apart on
// each axis.
constexpr double kLineHigh = kLineLow + kMaxObjectMillimetres;

// The pen is fetched, recoloured and set back whole, which keeps its other properties such as
// width and style.
template <class T>
TObjectField<T> PenColor(const char* key, int at) {
  return {key,
          F::Color,
          at,
          0,
          [](const T& o) { return QVariant::fromValue(o.Pen().color()); },
          [](T& o, const QVariant& v, const Ctx&) {
            QPen pen = o.Pen();
            pen.setColor(v.value<QColor>());
            o.SetPen(pen);
          }};
}

// Written for other readers, never taken back.
template <class T>
TObjectField<T> BrushColor(int at) {
  // The null key keeps the field out of the JSON description, and the empty setter discards the
  // value when a record is read.
  return {nullptr,
          F::Color,
          at,
          0,
          [](const T& o) { return QVariant::fromValue(o.Brush().color()); },
          [](T&, const QVariant&, const Ctx&) {}};
}

// Rectangles and ellipses up to 320 kept their colour in the pen.
template <class T>
TObjectField<T> ShapeColor(int at) {
  return {"color",
          F::Color,
          at,
          0,
          [](const T& o) { return QVariant::fromValue(o.Color()); },
          [](T& o, const QVariant& v, const Ctx& c) {
            // The layout is that of the record's original version, even though the bytes have been
            // upgraded by now. Pasted snapshots are read as 3400 and so take the other branch.
            if (c.Layout() != lyV3400) {
              QPen pen = o.Pen();
              pen.setColor(v.value<QColor>());
              o.SetPen(pen);
            } else {
              o.SetColor(v.value<QColor>());
            }
          }};
}

// Offsets are those of the 3400 layout. The name takes a length byte and 15 characters, so it
// fills 8 to 23 and lineWidth follows at 24. Setters run in table order, so the millimetre line
// width is applied after the pixel one.
template <class T>
std::vector<TObjectField<T>> LineFields() {
  return {
      Field<T>("angle", F::I32, 0, &T::Angle, &T::SetAngle),
      PenColor<T>("penColor", 4),
      Field<T>("name", F::Str, 8, &T::Name, &T::SetName, 15),
      Limit(Field<T>("lineWidth", F::I32, 24, &T::LineWidth, &T::SetLineWidth), 0, 1000),
      Field<T>("style", F::U8, 28, &T::Style, &T::SetStyle),
      Limit(Field<T>("mmLineWidth", F::Mm, 32, &T::MMLineWidth, &T::SetMMLineWidth), 0, 100),
      Limit(Field<T>("absStartX", F::Mm, 40, &T::AbsStartX, &T::SetAbsStartX), kLineLow, kLineHigh),
      Limit(Field<T>("absStartY", F::Mm, 48, &T::AbsStartY, &T::SetAbsStartY), kLineLow, kLineHigh),
      Limit(Field<T>("absEndX", F::Mm, 56, &T::AbsEndX, &T::SetAbsEndX), kLineLow, kLineHigh),
      Limit(Field<T>("absEndY", F::Mm, 64, &T::AbsEndY, &T::SetAbsEndY), kLineLow, kLineHigh),
  };
}

// The first 28 bytes are the same for both shapes; the parameters place the rest. The box is four
// doubles from boxAt: left, top, width, height. Only the sizes are limited here, the position has
// no range of its own.
template <class T>
std::vector<TObjectField<T>> FramedFields(int mmLineWidthAt, int lineWidthAt, int boxAt, int fillAt) {
  return {
      Field<T>("angle", F::I32, 0, &T::Angle, &T::SetAngle),
      BrushColor<T>(4),
      ShapeColor<T>(8),
      Field<T>("name", F::Str, 12, &T::Name, &T::SetName, 15),
      Limit(Field<T>("lineWidth", F::I32, lineWidthAt, &T::LineWidth, &T::SetLineWidth), 0, 1000),
      Limit(Field<T>("mmLineWidth", F::Mm, mmLineWidthAt, &T::MMLineWidth, &T::SetMMLineWidth), 0, 100),
      Field<T>("absLeft", F::Mm, boxAt, &T::AbsLeft, &T::SetAbsLeft),
      Field<T>("absTop", F::Mm, boxAt + 8, &T::AbsTop, &T::SetAbsTop),
      Limit(Field<T>("absWidth", F::Mm, boxAt + 16, &T::AbsWidth, &T::SetAbsWidth), 0, kMaxObjectMillimetres),
      Limit(Field<T>("absHeight", F::Mm, boxAt + 24, &T::AbsHeight, &T::SetAbsHeight), 0, kMaxObjectMillimetres),
      Field<T>("fill", F::I32, fillAt, &T::Fill, &T::SetFill),
  };
}

// Four pixel values at zoom 1 (300 layouts) become millimetres at the reading zoom.
void PixelsToMillimetres(TRecordBytes& r, const TRecordBytes& old, int from, int to, const Ctx& c) {
  // A pixel value of 33 at zoom 1.25 is 41.25, rounded to 41 screen pixels and then converted to
  // millimetres at the same zoom. Reading from `old` matters because source and target overlap:
  // the first double written covers the first two pixel values.
  for (int i = 0; i < 4; ++i) r.PutF64(to + 8 * i, PixelsToMm(c.zoomA, RoundToInt(old.I32(from + 4 * i) * c.zoomA)));
}

// Version 300 stored the geometry as four pixel values where later versions keep millimetres;
// the other old layouts are the 3400 layout cut short.
std::function<QByteArray(const QByteArray&, const Ctx&)> UpgradePixelGeometry(int oldSize, int geometryAt,
                                                                              int newSize) {
  // Captured by value, since the function is stored in the kind and runs long after this call has
  // returned.
  return [=](const QByteArray& old, const Ctx& c) {
    // An oldSize of 0 means the kind has no pixel layout to convert.
    if (c.Layout() != lyV300 || oldSize == 0) return TRecordBytes(old, newSize).Bytes();
    // Just the bytes before the geometry are copied. The old zoom, right behind the four pixel
    // values, is left out because BuildObjectFromRecord reads it from the original record.
    TRecordBytes r = MoveBytes(old, newSize, {{0, 0, geometryAt}});
    PixelsToMillimetres(r, TRecordBytes(old, oldSize), geometryAt, geometryAt, c);
    return r.Bytes();
  };
}

template <class T>
void RegisterLine(int code, const char* json, int size300) {
  // The 80-byte layouts end with the zoom at 72; the 3400 layout adds do-not-print at 80. In the
  // 64-byte record the pixel geometry fills 40 to 55 and the zoom sits at 56.
  TObjectKindRecord kind = KindRecord(code, json, {size300, 80, 80, 88}, 72, 80);
  // The horizontal/vertical line of 300 already has the later 80-byte layout.
  kind.upgrade = UpgradePixelGeometry(size300 == 64 ? 64 : 0, 40, 88);
  SetKindFields<T>(kind, LineFields<T>());
  RegisterKindRecord(std::move(kind));
}

// Offsets of the fields whose place differs between the rectangle and the ellipse.
struct TFramedLayout {
  // All four are offsets in the 3400 layout; boxAt is also where the pixel geometry of version 300
  // starts.
  int mmLineWidthAt, lineWidthAt, boxAt, fillAt;
};

template <class T>
void RegisterFramed(int code, const char* json, std::array<int, kLayoutCount> sizes, TFramedLayout at, int zoomAt,
                    int notPrintAt) {
  TObjectKindRecord kind = KindRecord(code, json, sizes, zoomAt, notPrintAt);
  // The 300 size comes from the table, so a kind with 0 there would skip the pixel conversion.
  kind.upgrade = UpgradePixelGeometry(sizes[lyV300], at.boxAt, sizes[lyV3400]);
  SetKindFields<T>(kind, FramedFields<T>(at.mmLineWidthAt, at.lineWidthAt, at.boxAt, at.fillAt));
  RegisterKindRecord(std::move(kind));
}

// Initialising this constant is what registers the shapes before they can be looked up. Nothing
// refers to it by name, so in a static library the linker may drop the object file unless told to
// keep it.
const bool registered = [] {
  RegisterLine<TOALine>(tlLine, "line", 64);
  RegisterLine<TOAHVLine>(tlHVLine, "hvLine", 80);

  // For the rectangle the box fills 40 to 71, then come zoom at 72, fill at 80 and do-not-print at
  // 84, 88 bytes in all. Records of 80 bytes stop after the zoom and so carry no fill.
  RegisterFramed<TOARectangle>(tlRectangle, "rectangle", {64, 80, 80, 88}, {32, 28, 40, 80}, 72, 84);
  // The ellipse has its pixel line width after the millimetre one, which moves the box and
  // everything behind it up by 8 bytes.
  RegisterFramed<TOAEllipse>(tlEllipse, "ellipse", {72, 88, 88, 96}, {32, 40, 48, 88}, 80, 92);

  using I = TOAInvertArea;
  // The zeros say that this kind exists in the 3400 layout alone, so it needs no upgrade.
  TObjectKindRecord inverse = KindRecord(tlInvertArea, "invertArea", {0, 0, 0, 72}, 56, 64);
  // The object keeps the zoom it was constructed with while its fields are set, and takes factor B
  // afterwards.
  inverse.zoomRule = TZoomRule::OnlyB;
  SetKindFields<I>(
      inverse, {
                   Field<I>("angle", F::I32, 0, &I::Angle, &I::SetAngle),
                   Field<I>("name", F::Str, 4, &I::Name, &I::SetName, 15),
                   Field<I>("absLeft", F::Mm, 24, &I::AbsLeft, &I::SetAbsLeft),
                   Field<I>("absTop", F::Mm, 32, &I::AbsTop, &I::SetAbsTop),
                   Limit(Field<I>("absWidth", F::Mm, 40, &I::AbsWidth, &I::SetAbsWidth), 0, kMaxObjectMillimetres),
                   Limit(Field<I>("absHeight", F::Mm, 48, &I::AbsHeight, &I::SetAbsHeight), 0, kMaxObjectMillimetres),
               });
  RegisterKindRecord(std::move(inverse));
  return true;
}();

}  // namespace
}  // namespace stikora::labelfile
