#include <QSaveFile>

#include "data/RecordBlob.h"
#include "document/LabelDocument.h"
#include "labelfile/ByteCursor.h"
#include "labelfile/LabelFile.h"
#include "labelfile/LabelFileFormat.h"
#include "labelfile/ObjectRecords.h"
#include "labelfile/Sections.h"

namespace stikora {

using namespace labelfile;

namespace {

// The document's header block with the signature, the current version and the fit state; the
// other bytes are carried over.
QByteArray HeaderBytes(const TLabelDocument& d) {
  THeaderBlock h = d.HeaderBlock();
  h.Bytes[0] = static_cast<std::uint8_t>(d.OfflinePrint());
  h.Bytes[kSignatureAt] = kSignatureLength;
  for (int i = 0; i < kSignatureLength; ++i) h.Bytes[kSignatureAt + 1 + i] = static_cast<std::uint8_t>(kSignature[i]);
  h.SetFitMode(d.FitMode());
  h.SetFitZoom(d.FitZoom());
  QByteArray out = h.ToBytes();
  PutI32At(out, kVersionAt, kVersion3400);
  return out;
}

}  // namespace

QByteArray LabelFileBytes(const TLabelDocument& d) {
  QByteArray out = HeaderBytes(d);
  out.append(8, '\0');  // blob length and offset, filled in at the end
  AppendU8(out, d.PrinterModel());
  out.append(d.PrinterSetting().ToBytes());
  out.append(d.PageSetup().ToBytes());
  AppendI32(out, d.ZoomPercent());

  TBlobWriter blob;
  QByteArray objects;
  int count = 0;
  for (const auto& object : d.Objects().Objects()) {
    const TObjectKindRecord* kind = KindRecordFor(*object);
    if (!kind) continue;  // a kind this build cannot store
    AppendU8(objects, kind->typeCode);
    objects.append(WriteObjectRecord(*kind, *object, blob));
    ++count;
  }
  AppendI32(out, count);
  out.append(objects);
  out.append(WriteVariablesSection(d.Variables()));
  out.append(WriteDataSourceSection(d.StoredDataSource()));

  PutI32At(out, kBlobFieldsAt, static_cast<std::int32_t>(blob.Data().size()));
  PutI32At(out, kBlobFieldsAt + 4, static_cast<std::int32_t>(out.size()));
  out.append(blob.Data());
  return out;
}

bool SaveToFile(const TLabelDocument& d, const QString& path, QString* error) {
  const QByteArray bytes = LabelFileBytes(d);
  // Written beside the target and renamed over it when complete. Unbuffered, so that a write
  // that fails (a full disk) is seen here: an error while the buffer is flushed at commit
  // would not stop the rename.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size() || !file.commit()) {
    if (error) *error = file.errorString();
    file.cancelWriting();
    return false;
  }
  return true;
}

}  // namespace stikora
