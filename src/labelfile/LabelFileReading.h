#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "data/RecordBlob.h"
#include "labelfile/ByteCursor.h"
#include "labelfile/LabelFile.h"

namespace stikora::labelfile {

// Steps the readers of the versioned and the legacy format share.

// The blob at the stored offset and length; nullopt when it does not lie inside the file.
std::optional<TBlobReader> LoadBlob(const QByteArray& data, std::int32_t length, std::int32_t offset);

// Reads `count` objects of the given version into the document. False with a reason at the
// first damaged record; the objects read before it stay.
bool ReadObjects(TLabelDocument& document, TByteCursor& in, int count, int version, const TBlobReader& blob,
                 QString* error);

// The end of every load: path, zoom, never-saved flag and the bound objects' set-up (only when
// the variable tables were read, so that damage does not unbind them).
void FinishLoading(TLabelDocument& document, const QString& path, int zoomPercent, bool variablesRead);

// "… is not a label file": the document closes.
TLoadResult UnknownFormat(const QString& path);
// Loading stopped at damage: what was read stays.
TLoadResult Damaged(int version, const QString& path, const QString& what);

// The legacy format (no version field): its page block, and its objects as far as they can be
// taken over.
TLoadResult ReadLegacyLabel(TLabelDocument& document, const QByteArray& data, const QString& path);

}  // namespace stikora::labelfile
