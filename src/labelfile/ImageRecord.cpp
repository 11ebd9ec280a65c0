// The image object's record: 136 bytes in version 3400, 128 in 320, 112 in 300 and 310. The
// picture itself sits in the blob as a bitmap file.
#include "labelfile/ObjectRecords.h"
#include "objects/OAImage.h"
#include "objects/ObjectClasses.h"
#include "objects/PictureFile.h"
#include "objects/PictureStream.h"
#include "objects/Units.h"

namespace stikora::labelfile {
namespace {

using F = TFieldType;
using Ctx = TReadContext;
using I = TOAImage;

// The unprocessed picture as a bitmap file. Reading takes it as both the original and the
// shown picture and keeps the same bytes in the program's picture stream.
TObjectField<I> PictureField() {
  return {"picture",
          F::BlobBytes,
          28,
          32,
          [](const I& o) { return QVariant(EncodePicture(o.OrgPicture())); },
          [](I& o, const QVariant& v, const Ctx&) {
            const QByteArray bytes = v.toByteArray();
            const TPicture picture = DecodePicture(bytes);
            if (picture.IsNull()) return;
            o.SetOrgPicture(picture);
            o.SetPicture(picture.image);
            if (TPictureStream* stream = TPictureStream::Current()) {
              o.SetImageOffset(static_cast<int>(stream->Append(bytes)));
              o.SetImageLength(static_cast<int>(bytes.size()));
            }
          }};
}

// Derived from the picture: written for other readers only.
TObjectField<I> Derived(int at, int (I::*get)() const) {
  return {nullptr,
          F::I32,
          at,
          0,
          [get](const I& o) { return QVariant((o.*get)()); },
          [](I&, const QVariant&, const Ctx&) {}};
}

std::vector<TObjectField<I>> ImageFields() {
  return {
      Field<I>("angle", F::I32, 0, &I::Angle, &I::SetAngle),
      Field<I>("horizontal", F::Bool, 4, &I::Horizontal, &I::SetHorizontal),
      Field<I>("invert", F::Bool, 5, &I::Invert, &I::SetInvert),
      Field<I>("bw", F::I32, 8, &I::BW, &I::SetBW),
      Field<I>("name", F::Str, 12, &I::Name, &I::SetName, 15),
      PictureField(),
      Field<I>("absLeft", F::Mm, 40, &I::AbsLeft, &I::SetAbsLeft),
      Field<I>("absTop", F::Mm, 48, &I::AbsTop, &I::SetAbsTop),
      Limit(Field<I>("absWidth", F::Mm, 56, &I::AbsWidth, &I::SetAbsWidth), 0, kMaxObjectMillimetres),
      Limit(Field<I>("absHeight", F::Mm, 64, &I::AbsHeight, &I::SetAbsHeight), 0, kMaxObjectMillimetres),
      Field<I>("vertical", F::Bool, 72, &I::Vertical, &I::SetVertical),
      Field<I>("heightWidthRatio", F::I32, 76, &I::HeightWidthRatio, &I::SetHeightWidthRatio),
      Field<I>("originalSize", F::I32, 80, &I::OriginalSize, &I::SetOriginalSize),
      Field<I>("ctr", F::I32, 84, &I::Ctr, &I::SetCtr),
      Field<I>("brt", F::I32, 88, &I::Brt, &I::SetBrt),
      Field<I>("red", F::I32, 92, &I::Red, &I::SetRed),
      Field<I>("green", F::I32, 96, &I::Green, &I::SetGreen),
      Field<I>("blue", F::I32, 100, &I::Blue, &I::SetBlue),
      Derived(104, &I::OrgWidth),
      Derived(108, &I::OrgHeight),
      Limit(Field<I>("dragWidth", F::I32, 112, &I::DragWidth, &I::SetDragWidth), 0, kMaxPixels),
      Limit(Field<I>("dragHeight", F::I32, 116, &I::DragHeight, &I::SetDragHeight), 0, kMaxPixels),
      Field<I>("zoomStyle", F::I32, 128, &I::ZoomStyle, &I::SetZoomStyle),
  };
}

// 300 and 310 keep a pixel box at zoom 1 in the 16 bytes where later versions start their
// millimetre geometry; everything after it sits 20 bytes further down.
QByteArray UpgradeImage(const QByteArray& old, const Ctx& c) {
  if (c.Layout() == lyV320) return TRecordBytes(old, 128).Bytes();
  TRecordBytes r = MoveBytes(old, 136, {{0, 0, 36}, {52, 72, 48}});
  const TRecordBytes o(old, 112);
  for (int i = 0; i < 4; ++i) r.PutF64(40 + 8 * i, PixelsToMm(c.zoomA, RoundToInt(o.I32(36 + 4 * i) * c.zoomA)));
  return r.Bytes();
}

const bool registered = [] {
  TObjectKindRecord kind = KindRecord(tlImage, "image", {112, 112, 128, 136}, 120, 132);
  kind.zoomRule = TZoomRule::PictureFirst;
  kind.upgrade = UpgradeImage;
  SetKindFields<I>(kind, ImageFields());
  RegisterKindRecord(std::move(kind));
  return true;
}();

}  // namespace
}  // namespace stikora::labelfile
