// Object snapshots for undo records and the clipboard: an object's label file record of the
// current layout with its blob (strings, and the picture unless it stays in the picture stream).
#include <QDataStream>
#include <QIODevice>

#include "document/ObjectSnapshot.h"
#include "labelfile/LabelFile.h"
#include "labelfile/ObjectRecords.h"
#include "objects/OAImage.h"
#include "objects/PictureStream.h"

namespace stikora {
namespace {

using namespace labelfile;

// The array also holds a terminating NUL; the 4 in the calls below keeps it out of the snapshot.
constexpr char kMagic[] = "SNAP";

// Gives an empty array when no registered kind matches the object or the kind cannot write.
QByteArray WriteSnapshot(const TOAControl& object, TObjectSnapshots::TPictures pictures) {
  const TObjectKindRecord* kind = KindRecordFor(object);
  if (!kind || !kind->write) return {};
  TBlobWriter blob;
  const auto* image = dynamic_cast<const TOACustomImage*>(&object);
  const TPictureStream* stream = TPictureStream::Current();
  // The picture is referred to only if its whole range lies in the current stream. The sum is made
  // in 64 bits so that offset plus length cannot wrap. The reference must be set before the record
  // is written, because that step fills the blob.
  if (pictures == TObjectSnapshots::TPictures::InStream && image && stream && image->ImageLength() > 0 &&
      image->ImageOffset() >= 0 && std::int64_t(image->ImageOffset()) + image->ImageLength() <= stream->Size())
    blob.ReferToStreamPicture(image->ImageOffset(), image->ImageLength());
  const QByteArray record = WriteObjectRecord(*kind, object, blob);
  QByteArray out;
  QDataStream s(&out, QIODevice::WriteOnly);
  s.setByteOrder(QDataStream::LittleEndian);
  s.writeRawData(kMagic, 4);
  // Record and blob each carry their own length prefix, unlike the raw magic.
  s << qint32(kind->typeCode) << record << blob.Data();
  return out;
}

std::unique_ptr<TOAControl> ReadSnapshot(TLabelDocument& document, const QByteArray& bytes) {
  QDataStream s(bytes);
  s.setByteOrder(QDataStream::LittleEndian);
  char magic[4] = {};
  qint32 typeCode = 0;
  QByteArray record, blob;
  if (s.readRawData(magic, 4) != 4 || QByteArray(magic, 4) != QByteArray(kMagic, 4)) return nullptr;
  s >> typeCode >> record >> blob;
  // One check covers the three reads above, since a stream that ran short keeps its error status.
  if (s.status() != QDataStream::Ok) return nullptr;
  const TObjectKindRecord* kind = KindRecordForCode(typeCode);
  // No version is stored, so the exact 3400 size is required.
  if (!kind || !kind->read || record.size() != kind->sizes[lyV3400]) return nullptr;
  QString error;
  // Passing false for fromFile sets the fields at the record's zoom and leaves the object at the
  // document's.
  return BuildObjectFromRecord(document, *kind, record, kVersion3400, TBlobReader(blob, true), false, &error);
}

}  // namespace

void InstallObjectSnapshots() { SetObjectSnapshots({WriteSnapshot, ReadSnapshot}); }

}  // namespace stikora
