// The text object's record: 224 bytes in version 3400, 216 in 320, 200 in 300 and 310.
#include "labelfile/ObjectRecords.h"
#include "objects/OAText.h"
#include "objects/ObjectClasses.h"
#include "objects/Units.h"

namespace stikora::labelfile {
namespace {

using F = TFieldType;
using Ctx = TReadContext;

std::vector<TObjectField<TOAText>> TextFields() {
  using T = TOAText;
  return {
      Field<T>("angle", F::I32, 0, &T::Angle, &T::SetAngle),
      Field<T>("name", F::Str, 9, &T::Name, &T::SetName, 15),
      Field<T>("absLeft", F::Mm, 32, &T::AbsLeft, &T::SetAbsLeft),
      Field<T>("absTop", F::Mm, 40, &T::AbsTop, &T::SetAbsTop),
      PrnDpiField<T>(64, false),
      Field<T>("invert", F::Bool, 8, &T::Invert, &T::SetInvert),
      Field<T>("varName", F::Str, 84, &T::VarName, &T::SetVarName, 20),
      Field<T>("varType", F::I32, 108, &T::VarType, &T::SetVarType),
      Field<T>("usePrnFont", F::I32, 204, &T::UsePrnFont, &T::SetUsePrnFont),
      FontPart<T>("fontName", F::Str, 112, &TTextFont::FaceName, 30),
      FontPart<T>("fontColor", F::Color, 144, &TTextFont::Color),
      FontPart<T>("fontStyle", F::U8, 148, &TTextFont::Style),
      FontPart<T>("fontCharset", F::U8, 160, &TTextFont::Charset),
      Limit(Field<T>("fontSizePt", F::I32, 184, &T::FontSizePt, &T::SetFontSizePt), 0, 500),
      Limit(Field<T>("textWidthRate", F::I32, 156, &T::TextWidthRate, &T::SetTextWidthRate), 0, 1000),
      Field<T>("textAlign", F::I32, 164, &T::TextAlign, &T::SetTextAlign),
      Field<T>("roundText", F::I32, 168, &T::RoundText, &T::SetRoundText),
      Limit(Field<T>("textCharExtra", F::I32, 172, &T::TextCharExtra, &T::SetTextCharExtra), -1000, 1000),
      Limit(Field<T>("textLineExtra", F::I32, 176, &T::TextLineExtra, &T::SetTextLineExtra), -1000, 1000),
      Field<T>("outlineTextout", F::I32, 180, &T::OutlineTextout, &T::SetOutlineTextout),
      Limit(Field<T>("dragWidth", F::I32, 188, &T::DragWidth, &T::SetDragWidth), 0, kMaxPixels),
      Limit(Field<T>("dragHeight", F::I32, 192, &T::DragHeight, &T::SetDragHeight), 0, kMaxPixels),
      Field<T>("text", F::TextLines, 76, &T::Text, &T::SetText, 80),
      Field<T>("prnFontIdx", F::I32, 68, &T::PrnFontIdx, &T::SetPrnFontIdx),
      Limit(Field<T>("prnFntZoomX", F::I32, 196, &T::PrnFntZoomX, &T::SetPrnFntZoomX), 0, 20),
      Limit(Field<T>("prnFntZoomY", F::I32, 200, &T::PrnFntZoomY, &T::SetPrnFntZoomY), 0, 20),
      // 1112 and 3202 wrote this byte without meaning it: only 3400 takes it back.
      {"prnVarFlag", F::U8, 220, 0, [](const T& t) { return QVariant(int(t.PrnVarFlag())); },
       [](T& t, const QVariant& v, const Ctx& c) {
         if (c.version == kVersion3400) t.SetPrnVarFlag(static_cast<std::uint8_t>(v.toInt()));
       }},
      // The glyph colour is written for other readers; the text's colour comes from its font.
      {nullptr, F::Color, 4, 0, [](const T& t) { return QVariant::fromValue(t.BkColor()); },
       [](T&, const QVariant&, const Ctx&) {}},
  };
}

// 300 and 310: pixel position at zoom 1 and everything after it 20 bytes further up; 300 keeps
// the font size as a pixel height.
QByteArray UpgradeText(const QByteArray& old, const Ctx& c) {
  if (c.Layout() == lyV320) return TRecordBytes(old, 216).Bytes();
  TRecordBytes r = MoveBytes(old, 224, {{0, 0, 28}, {44, 64, 148}});
  const TRecordBytes o(old, 200);
  r.PutF64(32, PixelsToMm(c.zoomA, RoundToInt(o.I32(28) * c.zoomA)));
  r.PutF64(40, PixelsToMm(c.zoomA, RoundToInt(o.I32(32) * c.zoomA)));
  if (c.Layout() == lyV300) {
    // TextFontSize in pixels at the zoom the text has while its fields are set.
    const int pixels = o.I32(164);
    r.PutI32(184, c.zoomA > 0 ? RoundToInt(pixels * 30.0 / (c.zoomA * 4) / 10) : 0);  // in double: no overflow
  }
  r.PutF64(208, 0);  // the old zoom slot held padding; the record's zoom is read apart
  return r.Bytes();
}

const bool registered = [] {
  TObjectKindRecord kind = KindRecord(tlText, "text", {200, 200, 216, 224}, 208, 216);
  kind.upgrade = UpgradeText;
  SetKindFields<TOAText>(
      kind, TextFields(), [](TOAText& t) { t.BeginUpdate(); }, [](TOAText& t) { t.EndUpdate(); });
  RegisterKindRecord(std::move(kind));
  return true;
}();

}  // namespace
}  // namespace stikora::labelfile
