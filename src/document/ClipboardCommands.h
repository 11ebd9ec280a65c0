#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace stikora {

class TLabelDocument;
class TOAControl;

// Copying objects between documents through the system clipboard, under the private format of
// ClipboardFormat.h; the clipboard's plain text carries the data's length in decimal digits.

// Copies the selection; refused when the document's objects and the selected ones together
// exceed 200. False when nothing was copied.
bool CopySelection(TLabelDocument& document);
// Copies, then deletes the selection.
bool CutSelection(TLabelDocument& document);
// Pastes what the clipboard holds, each paste 16 pixels further right and down than the one
// before; refused when the label would hold more than 200 objects.
bool PasteClipboard(TLabelDocument& document);
// Whether the clipboard holds copied objects.
bool ClipboardHasObjects();

// The clipboard data of objects, and the object snapshots read back from it (empty for data
// that is not well formed).
QByteArray ObjectsToClipboardData(const std::vector<TOAControl*>& objects);
std::vector<QByteArray> ClipboardDataToSnapshots(const QByteArray& data);

}  // namespace stikora
