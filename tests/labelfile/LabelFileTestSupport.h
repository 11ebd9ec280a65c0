#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cstring>
#include <memory>

#include "data/RecordBytes.h"
#include "document/LabelDocument.h"
#include "document/ProgramDefaults.h"
#include "labelfile/LabelFile.h"
#include "objects/ObjectClasses.h"

namespace stikora::test {

inline std::int32_t I32(const QByteArray& b, qsizetype at) {
  return qFromLittleEndian<std::int32_t>(b.constData() + at);
}
inline double F64(const QByteArray& b, qsizetype at) { return qFromLittleEndian<double>(b.constData() + at); }

// A headless document at zoom 200 % on the program's default page.
inline std::unique_ptr<TLabelDocument> NewDocument() {
  ProgramDefaults() = TProgramDefaults();
  auto doc = std::make_unique<TLabelDocument>(nullptr, nullptr, nullptr);
  doc->NewFromDefaults(QStringLiteral("Label1"));
  doc->SetZoom(200);  // without a window there is nothing to fit to
  return doc;
}

// Appends a fresh object of a kind at the document's zoom.
template <class T>
T* AddObject(TLabelDocument& doc, int tool) {
  std::unique_ptr<TOAControl> object = TObjectClasses::ForKind(tool)->construct(&doc.Objects());
  object->SetZoom(doc.ZoomFactor());
  return static_cast<T*>(doc.AddObject(std::move(object)));
}

// Reads bytes into a new document. The file alone: the stored data source is kept as read and
// not reopened (reopening is the data sources' own suite).
inline std::unique_ptr<TLabelDocument> Load(const QByteArray& bytes, TLoadResult* result = nullptr) {
  auto doc = std::make_unique<TLabelDocument>(nullptr, nullptr, nullptr);
  const TLoadResult r = LoadFromBytes(*doc, bytes, QStringLiteral("test.zkf"), TSourceOnLoad::LeaveClosed);
  if (result) *result = r;
  return doc;
}

// Builds a label file of an older version byte by byte, from the layouts of that version.
struct TOldFile {
  int version;
  std::int32_t zoomPercent = 200;
  QByteArray objects;
  int count = 0;
  QByteArray blob;
  QByteArray variables = QByteArray(5, '\0');
  QByteArray dataSource = QByteArray(1, '\0');
  QByteArray signature = "Label Document";

  // A blob string; returns its offset.
  std::int32_t AddBlob(const QByteArray& bytes) {
    const auto at = static_cast<std::int32_t>(blob.size());
    blob.append(bytes);
    return at;
  }
  void AddObject(int typeCode, const TRecordBytes& record) {
    objects.append(static_cast<char>(typeCode));
    objects.append(record.Bytes());
    ++count;
  }
  QByteArray Bytes(const QByteArray& page = QByteArray(60, '\0')) const {
    const bool old = version == 300 || version == 310;
    QByteArray out(48, '\0');
    out[1] = static_cast<char>(signature.size());
    std::memcpy(out.data() + 2, signature.constData(), static_cast<size_t>(signature.size()));
    qToLittleEndian<std::int32_t>(version, out.data() + 36);
    if (!old) out.append(8, '\0');
    out.append(char(3));  // printer model
    QByteArray setting(40, '\0');
    setting[24] = 1;  // 300 dpi
    out.append(setting);
    out.append(page);
    char b[4];
    qToLittleEndian<std::int32_t>(zoomPercent, b);
    out.append(b, 4);
    qToLittleEndian<std::int32_t>(count, b);
    out.append(b, 4);
    out.append(objects).append(variables).append(dataSource);
    const qsizetype blobFields = old ? 40 : 48;
    qToLittleEndian<std::int32_t>(static_cast<std::int32_t>(blob.size()), out.data() + blobFields);
    qToLittleEndian<std::int32_t>(static_cast<std::int32_t>(out.size()), out.data() + blobFields + 4);
    out.append(blob);
    return out;
  }
};

}  // namespace stikora::test
