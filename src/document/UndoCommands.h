#pragma once

#include <vector>

#include "document/Operation.h"

namespace stikora {

class TLabelDocument;
class TOAControl;

// Undo and redo of a document's edits, and the document's side of reverting a record.

// One record of an object as it is now (snapshot or position by the operation).
TOperationRecord MakeRecord(const TLabelDocument& document, int operation, const TOAControl& object);
// Records one action over the objects, in their order, and marks the label changed. `clearRedo`
// empties the redo stack first.
void RecordAction(TLabelDocument& document, int operation, const std::vector<TOAControl*>& objects, bool clearRedo);
// A printed text or barcode, whose content the print may have replaced by its variable's value.
// Printing is no edit: the label's modified state stays as it was.
void RecordEncodedObject(TLabelDocument& document, TOAControl& object);

// Takes back / re-applies the newest action. False when there was none, or when re-creating
// its objects would take the label past its 200 objects (the action then stays where it is).
bool UndoLastAction(TLabelDocument& document);
bool RedoLastAction(TLabelDocument& document);

// The revert handlers; `fromUndo` takes the newest undo record, otherwise the newest redo record.
// Deletes the object the record names.
void RevertCreation(TLabelDocument& document, bool fromUndo);
// Builds the object again from the record's snapshot (nothing beyond 200 objects).
void RevertDeletion(TLabelDocument& document, bool fromUndo);
// These push the object's present state on the other stack, then restore the recorded one.
void RevertProperties(TLabelDocument& document, bool fromUndo);
void RevertRotation(TLabelDocument& document, bool fromUndo);
void RevertMove(TLabelDocument& document, bool fromUndo);

}  // namespace stikora
