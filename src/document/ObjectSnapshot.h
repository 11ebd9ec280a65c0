#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

namespace stikora {

class TOAControl;
class TLabelDocument;

// How an object's complete state becomes bytes and back, for undo records and the clipboard.
// The object records of the label file do this; they sit above the document, so the program
// entries install them here.
struct TObjectSnapshots {
  // Undo records leave an image's picture in the picture stream and refer to it; the clipboard
  // carries the picture itself, so that what it holds never depends on this run.
  enum class TPictures { InStream, Inline };

  std::function<QByteArray(const TOAControl& object, TPictures pictures)> write;
  // A new object for the document (not yet added): stored zoom first, the document's last.
  // nullptr when the bytes are damaged.
  std::function<std::unique_ptr<TOAControl>(TLabelDocument& document, const QByteArray& bytes)> read;
};

void SetObjectSnapshots(TObjectSnapshots snapshots);
// Empty functions until the program entries installed them.
const TObjectSnapshots& ObjectSnapshots();

}  // namespace stikora
