// The barcode object's record: 296 bytes in version 3400, 280 in 320, 264 in 300 and 310.
#include "barcode/OABarCode.h"
#include "labelfile/ObjectRecords.h"
#include "objects/ObjectClasses.h"
#include "objects/Units.h"

namespace stikora::labelfile {
namespace {

using F = TFieldType;
using Ctx = TReadContext;
using B = TOABarCode;

// Symbology numbers of the barcode records of 300, 310 and 320, in stored order.
constexpr TBarCodeType kOlderSymbologies[] = {
    bcCode39,        bcCodeUPCA,    bcCodeUPCE,         bcCodeInter25, bcCode128,  bcCodeEAN13,
    bcCodeEAN8,      bcCodeCodabar, bcCodeIndustrial25, bcCodeUPC2,    bcCodeUPC5, bcCode93,
    bcCodePost25,    bcCodePostnet, bcCodeUccEan,       bcCodeHBIC,    bcCodeCYM,  bcCodeEurMatrix,
    bcCodeJanMatrix, bcCodePDF417,  bcCodeQR,           bcCode39Ex,
};
// A stored number is an index into this table, so an entry left out or added would shift the
// meaning of those after it; the count catches that at compile time.
static_assert(std::size(kOlderSymbologies) == 22);

// Translates by position: 0 gives bcCode39 and 20 gives bcCodeQR. A number past the table, from 22
// on, is returned unchanged.
int SymbologyFromOlder(int stored) {
  return stored >= 0 && stored < static_cast<int>(std::size(kOlderSymbologies)) ? kOlderSymbologies[stored] : stored;
}

// An enumeration or character field stored as a number.
template <class E>
TObjectField<B> Enum(const char* key, F type, int at, E (B::*get)() const, void (B::*set)(E)) {
  // The member pointers are captured by value, so the two lambdas stay usable after this function
  // returns. The value travels as an int, and the cast back tests no range; Limit adds one, as for
  // barCodeType.
  return {key,
          type,
          at,
          0,
          [get](const B& o) { return QVariant(static_cast<int>((o.*get)())); },
          [set](B& o, const QVariant& v, const Ctx&) { (o.*set)(static_cast<E>(v.toInt())); }};
}

// The offsets are those of the 296-byte record, to which UpgradeBarcode brings the older ones. The
// entries do not follow the offsets, so keep their order when adding one. A string takes one byte
// more than its given length: qrErrLevel at 220 with length 5 ends where qrMaskNo starts, 220 + 5
// + 1 = 226.
std::vector<TObjectField<B>> BarcodeFields() {
  return {
      Field<B>("angle", F::I32, 0, &B::Angle, &B::SetAngle),
      // Only symbologies there are: the reader refuses a record with any other.
      Limit(Enum("barCodeType", F::U8, 12, &B::BarCodeType, &B::SetBarCodeType), 0, kBarCodeTypeCount - 1),
      Field<B>("name", F::Str, 48, &B::Name, &B::SetName, 15),
      Field<B>("absLeft", F::Mm, 72, &B::AbsLeft, &B::SetAbsLeft),
      Field<B>("absTop", F::Mm, 80, &B::AbsTop, &B::SetAbsTop),
      // From a file the record's resolution; pasted, the document printer's.
      PrnDpiField<B>(136, true),
      Field<B>("startSign", F::I32, 4, &B::StartSign, &B::SetStartSign),
      Field<B>("endSign", F::I32, 8, &B::EndSign, &B::SetEndSign),
      Limit(Field<B>("barHeight", F::I32, 16, &B::BarHeight, &B::SetBarHeight), 0, kMaxDots),
      Field<B>("barWidth", F::I32, 20, &B::BarWidth, &B::SetBarWidth),
      Field<B>("colorBar", F::Color, 24, &B::ColorBar, &B::SetColorBar),
      Limit(Field<B>("barNarrow", F::I32, 44, &B::BarNarrow, &B::SetBarNarrow), 0, 100),
      Limit(Field<B>("barWide", F::I32, 104, &B::BarWide, &B::SetBarWide), 0, 200),
      Field<B>("parity", F::Bool, 64, &B::Parity, &B::SetParity),
      Field<B>("varName", F::Str, 140, &B::VarName, &B::SetVarName, 20),
      Field<B>("varType", F::I32, 164, &B::VarType, &B::SetVarType),
      Field<B>("usePrnFont", F::I32, 128, &B::UsePrnFont, &B::SetUsePrnFont),
      Field<B>("labelWithPrn", F::Bool, 41, &B::LabelWithPrn, &B::SetLabelWithPrn),
      Field<B>("prnFontIdx", F::I32, 132, &B::PrnFontIdx, &B::SetPrnFontIdx),
      Enum("labelAlign", F::U8, 30, &B::LabelAlign, &B::SetLabelAlign),
      Limit(Field<B>("labelDistance", F::Mm, 32, &B::LabelDistance, &B::SetLabelDistance), -100, 100),
      Enum("labelPos", F::U8, 40, &B::LabelPos, &B::SetLabelPos),
      Field<B>("showSum", F::Bool, 108, &B::ShowSum, &B::SetShowSum),
      Field<B>("showText", F::Bool, 109, &B::ShowText, &B::SetShowText),
      Limit(Field<B>("pdfBaseWidth", F::I32, 168, &B::PDFBaseWidth, &B::SetPDFBaseWidth), 0, 100),
      Limit(Field<B>("pdfBaseHeight", F::I32, 172, &B::PDFBaseHeight, &B::SetPDFBaseHeight), 0, 100),
      Limit(Field<B>("pdf417WidthScale", F::I32, 176, &B::PDF417WidthScale, &B::SetPDF417WidthScale), 0, 100),
      Limit(Field<B>("pdf417HeightScale", F::I32, 180, &B::PDF417HeightScale, &B::SetPDF417HeightScale), 0, 100),
      Limit(Field<B>("pdf417Rols", F::I32, 184, &B::PDF417Rols, &B::SetPDF417Rols), 0, 90),
      Limit(Field<B>("pdf417Cels", F::I32, 188, &B::PDF417Cels, &B::SetPDF417Cels), 0, 30),
      Field<B>("pdf417ECClevel", F::I32, 192, &B::PDF417ECClevel, &B::SetPDF417ECClevel),
      Field<B>("pdf417Trunct", F::Bool, 196, &B::PDF417Trunct, &B::SetPDF417Trunct),
      Field<B>("pdf417ASpectType", F::I32, 200, &B::PDF417ASpectType, &B::SetPDF417ASpectType),
      Field<B>("pdf417RowCol", F::Bool, 204, &B::PDF417RowCol, &B::SetPDF417RowCol),
      Limit(Field<B>("qrCodeElement", F::I32, 208, &B::QRcodeElement, &B::SetQRcodeElement), 0, 100),
      Field<B>("qrLanguage", F::I32, 212, &B::QRLanguage, &B::SetQRLanguage),
      Field<B>("qrModel", F::I32, 216, &B::QRModel, &B::SetQRModel),
      Field<B>("qrErrLevel", F::Str, 220, &B::QRErrLevel, &B::SetQRErrLevel, 5),
      Field<B>("qrMaskNo", F::Str, 226, &B::QRMaskNo, &B::SetQRMaskNo, 5),
      {"qrDataInputModel", F::U8, 232, 0,
       [](const B& o) { return QVariant(int(o.QRDataInputModel().unicode() & 0xFF)); },
       [](B& o, const QVariant& v, const Ctx&) { o.SetQRDataInputModel(QChar(v.toInt() & 0xFF)); }},
      // The font of the human-readable line late: every setter draws the symbol again.
      FontPart<B>("fontName", F::Str, 233, &TBarCodeFont::FaceName, 30),
      FontPart<B>("fontColor", F::Color, 264, &TBarCodeFont::Color),
      FontPart<B>("fontStyle", F::U8, 268, &TBarCodeFont::Style),
      Limit(FontPart<B>("fontSize", F::I32, 272, &TBarCodeFont::Size), 0, 200),
      FontPart<B>("fontCharset", F::U8, 276, &TBarCodeFont::Charset),
      // The text (linear data) is stored before the data (two-dimensional), and its reference
      // puts the offset first.
      Field<B>("text", F::BlobText, 116, &B::Text, &B::SetText, 112),
      Field<B>("data", F::BlobText, 120, &B::Data, &B::SetData, 124),
      {"prnVarFlag", F::U8, 292, 0, [](const B& o) { return QVariant(int(o.PrnVarFlag())); },
       [](B& o, const QVariant& v, const Ctx&) { o.SetPrnVarFlag(static_cast<std::uint8_t>(v.toInt())); }},
  };
}

// 320: LabelDistance in printer dots and the fields after it four, then eight bytes earlier.
// 300 and 310: LabelDistance in millimetres, a pixel position at zoom 1 and the fields after it
// 24 bytes earlier, the font size multiplied by the zoom.
QByteArray UpgradeBarcode(const QByteArray& old, const Ctx& c) {
  // Each triple is source offset, target offset and byte count. LabelDistance grows from a
  // four-byte integer to an eight-byte double at 32, so it is left out of the move and what
  // follows shifts by four: labelPos goes from 36 to 40. The last eight bytes of the old record
  // are not carried over in either case: 64 + 208 = 272 of 280, and 80 + 176 = 256 of 264.
  const bool v320 = c.Layout() == lyV320;
  const TRecordBytes o(old, v320 ? 280 : 264);
  TRecordBytes r = v320 ? MoveBytes(old, 296, {{0, 0, 32}, {36, 40, 1}, {37, 41, 1}, {40, 44, 24}, {64, 72, 208}})
                        : MoveBytes(old, 296, {{0, 0, 32}, {36, 40, 1}, {37, 41, 1}, {40, 44, 24}, {80, 104, 176}});
  // Offset 12 lies in the first block, which keeps its place, so the number is read and written at
  // the same offset.
  r.PutU8(12, SymbologyFromOlder(o.U8(12)));
  if (v320) {
    const double dots = o.I32(32);
    // This holds dots per inch times the zoom, despite its name; 25.4 then turns inches into
    // millimetres. 30 dots at 300 dpi and zoom 1 give 30 * 25.4 / 300 = 2.54. The resolution is
    // read at its old offset 128, which becomes 136. A product of zero or less gives a distance of
    // 0 instead of a division by zero.
    const double perMm = o.I32(128) * c.zoomA;
    r.PutF64(32, perMm > 0 ? dots * 25.4 / perMm : 0);
  } else {
    // Already in millimetres, so only the type changes from integer to double.
    r.PutF64(32, o.I32(32));
    // The position is scaled to the zoom and rounded to a whole pixel before it becomes
    // millimetres: 35 at zoom 1.25 is 43.75, so pixel 44 is converted. Two four-byte integers at
    // 64 and 68 turn into doubles at 72 and 80, which is why they are not part of the moved
    // blocks.
    r.PutF64(72, PixelsToMm(c.zoomA, RoundToInt(o.I32(64) * c.zoomA)));
    r.PutF64(80, PixelsToMm(c.zoomA, RoundToInt(o.I32(68) * c.zoomA)));
    // Takes the zoom out of the size again: 18 stored at zoom 1.5 becomes 12. The font size moved
    // from 248 to 272, 24 bytes on like the rest of its block.
    r.PutI32(272, c.zoomA > 0 ? RoundToInt(o.I32(248) / c.zoomA) : 0);
  }
  r.PutF64(280, 0);  // the record's zoom is read apart
  return r.Bytes();
}

// The lambda runs during static initialisation, and the constant exists only to make that happen.
// The four sizes belong to versions 300, 310, 320 and 3400 in that order.
const bool registered = [] {
  TObjectKindRecord kind = KindRecord(tlBarCode, "barcode", {264, 264, 280, 296}, 280, 288);
  kind.upgrade = UpgradeBarcode;
  // An empty text means the record is accepted. The bound is the same as the limit on the
  // barCodeType field, so the two must change together.
  kind.validate = [](const TRecordBytes& r) {
    return r.U8(12) < kBarCodeTypeCount ? QString() : QStringLiteral("unknown symbology %1").arg(r.U8(12));
  };
  // The fields have to be in place before the record is moved into the registry; kind is not
  // usable for this afterwards.
  SetKindFields<B>(kind, BarcodeFields());
  RegisterKindRecord(std::move(kind));
  return true;
}();

}  // namespace
}  // namespace stikora::labelfile
