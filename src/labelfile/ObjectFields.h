#pragma once

#include "data/FieldsJson.h"
#include "data/RecordFields.h"
#include "labelfile/LabelFileFormat.h"

namespace stikora::labelfile {

// What an object record's reader knows besides the record: the file's version and the zoom
// factor the object carries while its fields are set.
struct TReadContext {
  int version = kVersion3400;
  double zoomA = 1.0;
  bool fromFile = true;  // false for objects pasted from the clipboard
  int printerDpi = 203;  // the resolution of the document's printer
  TLayout Layout() const { return LayoutOf(version); }
};

// One field of an object record, placed in the version 3400 layout.
template <class T>
using TObjectField = TRecordField<T, TReadContext>;

// Objects are drawn as bitmaps at up to 600 %: sizes beyond this are damage, not labels.
inline constexpr double kMaxObjectMillimetres = 600.0;
// Sizes in screen pixels (line widths, text boxes) and printer dots beyond these are damage.
inline constexpr int kMaxPixels = 20000;
inline constexpr int kMaxDots = 2000;

// Field built from a getter and a setter of the object (or of one of its base classes).
template <class T, class B, class R, class S, class A>
TObjectField<T> Field(const char* key, TFieldType type, int at, R (B::*get)() const, void (S::*set)(A), int extra = 0) {
  return Accessor<T, TReadContext>(key, type, at, get, set, extra);
}

// The printer resolution an object renders its printer fonts and bars at. A resolution no
// printer has (older files may hold 0) becomes the document printer's.
inline constexpr int kMinPrinterDpi = 72;
inline constexpr int kMaxPrinterDpi = 1200;
template <class T>
TObjectField<T> PrnDpiField(int at, bool fromFileOnly) {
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

// A part of an object's font (text and barcode), read and written through the whole font.
template <class T, class V, class Part>
TObjectField<T> FontPart(const char* key, TFieldType type, int at, V Part::*member, int extra = 0) {
  using Font = std::remove_cvref_t<decltype(std::declval<const T&>().TextFont())>;
  return {key,
          type,
          at,
          extra,
          [member](const T& o) { return QVariant::fromValue<V>(o.TextFont().*member); },
          [member](T& o, const QVariant& v, const TReadContext&) {
            Font font = o.TextFont();
            font.*member = v.value<V>();
            o.SetTextFont(font);
          }};
}

}  // namespace stikora::labelfile
