#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

#include "document/PageSetup.h"

namespace stikora {

class TLabelDocument;

// How reading a label file ended.
enum class TLoadStatus {
  Loaded,         // everything was read
  Damaged,        // read up to a damaged or unsupported part; what came before it is loaded
  UnknownFormat,  // not a label file: nothing was loaded and the window should close
  CannotOpen,     // the file could not be read at all
};

struct TLoadResult {
  TLoadStatus status = TLoadStatus::CannotOpen;
  int version = 0;  // format version of the file (0 for the legacy format)
  QString message;  // for the user: what was wrong (empty when Loaded)
  bool ok() const { return status == TLoadStatus::Loaded; }
};

// The file image of a document in format version 3400.
QByteArray LabelFileBytes(const TLabelDocument& document);
// Writes the document as version 3400. The file is replaced only once the new one is complete,
// so a failed save leaves the previous file as it was. False with a reason in *error.
bool SaveToFile(const TLabelDocument& document, const QString& path, QString* error = nullptr);

// Whether loading opens the label's stored data source. Leaving it closed keeps the stored
// section and the database field variables exactly as the file has them, without connecting
// (a print that takes its rows from elsewhere, the file's own tests, tools that only look at
// the file).
enum class TSourceOnLoad { Reopen, LeaveClosed };

// Reads a label file of any accepted version into an empty document and takes its path.
TLoadResult LoadFromFile(TLabelDocument& document, const QString& path, TSourceOnLoad source = TSourceOnLoad::Reopen);
// The same from bytes already in memory; `path` names the file in messages and becomes the
// document's path.
TLoadResult LoadFromBytes(TLabelDocument& document, const QByteArray& data, const QString& path,
                          TSourceOnLoad source = TSourceOnLoad::Reopen);

// The first 48 bytes carry the signature "Label Document" (spaces around it ignored) or the
// version 300.
bool IsLabelHeader(QByteArrayView header);
bool IsLabelFile(const QString& path);
// Reads only the page record (sample labels of the new-label dialog). False, with `page` left
// unchanged, for a file of another version or kind.
bool ReadPageSetup(const QString& path, TPageSetup& page);

// Loads the document's own file path (File > Open, the command line) and tells the user what
// went wrong. False when the window should close: an unknown kind of file or one that cannot
// be opened; a damaged file stays open with what could be read.
bool LoadDocumentFile(TLabelDocument& document);
// Installs SaveToFile as the document's label file writer.
void InstallLabelFileWriter();
// Installs the object records as the document's snapshots for undo and the clipboard.
void InstallObjectSnapshots();

}  // namespace stikora
