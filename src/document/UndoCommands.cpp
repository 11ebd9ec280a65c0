/*
 * Records document changes and takes them back or repeats them. RecordAction stores one record per
 * object, and the records of one call form one step. Undo and redo both run through Step, which
 * passes Revert to the undo manager as a callback; Revert picks the function for the kind of
 * operation. That function reads the record from the top of the stack and, for properties, moves
 * and rotations, first puts the object's present state on the other stack. Objects are found by
 * name, so names must stay unique and survive a restore.
 */
#include "document/UndoCommands.h"

#include "document/LabelDocument.h"
#include "document/ObjectGeometry.h"
#include "document/ObjectSnapshot.h"

namespace stikora {
namespace {

using TStack = TOperation::TStack;

// Returns a copy, so the record stays valid whatever happens to the stacks during the revert.
std::optional<TOperationRecord> Top(TLabelDocument& doc, bool fromUndo) {
  const TOperationRecord* r = fromUndo ? doc.UndoManager().PeekUndo() : doc.UndoManager().PeekRedo();
  if (!r) return std::nullopt;
  return *r;
}

// The object's present state goes on the other stack, in the place of the record being reverted.
TOAControl* PushInverse(TLabelDocument& doc, const TOperationRecord& record, bool fromUndo) {
  TOAControl* object = doc.FindObject(record.ObjectName);
  if (!object) return nullptr;
  TOperationRecord inverse = MakeRecord(doc, record.Operation, *object);
  // Group data is carried over so that objects changed in one step also go back in one step from
  // the other stack.
  inverse.GroupSize = record.GroupSize;
  inverse.FirstOfGroup = record.FirstOfGroup;
  doc.UndoManager().Push(fromUndo ? TStack::Redo : TStack::Undo, std::move(inverse));
  return object;
}

// Whether reverting the group on top of a stack would re-create more objects than a label holds.
bool WouldOverfill(const TLabelDocument& doc, const TOperationRecord* top, int recreating) {
  // Only undoing deletions and redoing creations add objects. A group of 5 passes when the label
  // holds at most kMaxObjects minus 5.
  return top && top->Operation == recreating &&
         static_cast<int>(doc.Objects().Count()) + top->GroupSize > TLabelDocument::kMaxObjects;
}

void Revert(TLabelDocument& doc, const TOperationRecord& record, TStack from) {
  const bool undo = from == TStack::Undo;
  // Creation and deletion mirror each other: redoing a creation brings an object back, just as
  // undoing a deletion does, so two functions serve four cases.
  switch (record.Operation) {
    case opCreated:
      return undo ? RevertCreation(doc, true) : RevertDeletion(doc, false);
    case opDeleted:
      return undo ? RevertDeletion(doc, true) : RevertCreation(doc, false);
    case opProperties:
      return RevertProperties(doc, undo);
    case opMoved:
      return RevertMove(doc, undo);
    case opRotated:
      return RevertRotation(doc, undo);
    default:
      return;
  }
}

bool Step(TLabelDocument& doc, bool undo) {
  TOperation& manager = doc.UndoManager();
  const TOperationRecord* top = undo ? manager.PeekUndo() : manager.PeekRedo();
  // The limit is tested for the whole group before anything changes, so a group that does not fit
  // is refused entirely and not restored in part.
  if (!top || WouldOverfill(doc, top, undo ? opDeleted : opCreated)) return false;
  doc.HideHandles();
  doc.ForgetRotation();
  const auto revert = [&doc](const TOperationRecord& r, TStack from) { Revert(doc, r, from); };
  const auto refresh = [&doc] { doc.RefreshCommandStates(); };
  if (undo)
    manager.Undo(revert, refresh);
  else
    manager.Redo(revert, refresh);
  doc.SetModified(true);
  if (doc.SelectionCount() > 0) doc.ShowHandles();
  doc.ShowSelectionInfo();
  doc.RefreshCommandStates();
  return true;
}

}  // namespace

// Reads the object as it is now, so callers that want the old state must call this before changing
// it.
TOperationRecord MakeRecord(const TLabelDocument& doc, int operation, const TOAControl& object) {
  TOperationRecord r;
  r.ObjectName = object.Name();
  r.Zoom = doc.ZoomFactor();
  r.Operation = operation;
  r.ObjectKind = OperationKindOf(object);
  // Moves and rotations need only the placement. Other operations store a full snapshot, pictures
  // included; when no writer is installed, the snapshot stays empty.
  if (operation == opMoved || operation == opRotated) {
    r.Placement = PlacementOf(object);
  } else if (const auto& write = ObjectSnapshots().write) {
    r.Snapshot = write(object, TObjectSnapshots::TPictures::InStream);
  }
  return r;
}

void RecordAction(TLabelDocument& doc, int operation, const std::vector<TOAControl*>& objects, bool clearRedo) {
  if (objects.empty()) return;
  if (clearRedo) doc.UndoManager().ClearRedo();
  // All records are handed over in one call, which makes them one undo step: moving three objects
  // takes one undo, not three.
  std::vector<TOperationRecord> records;
  records.reserve(objects.size());
  for (const TOAControl* o : objects) records.push_back(MakeRecord(doc, operation, *o));
  doc.UndoManager().Record(std::move(records));
  // A step the user can take back is a change the label file must keep.
  doc.SetModified(true);
}

// Unlike RecordAction, this neither empties the redo stack nor marks the document as modified.
void RecordEncodedObject(TLabelDocument& doc, TOAControl& object) {
  doc.UndoManager().Record({MakeRecord(doc, opProperties, object)});
}

bool UndoLastAction(TLabelDocument& doc) { return Step(doc, true); }

bool RedoLastAction(TLabelDocument& doc) { return Step(doc, false); }

void RevertCreation(TLabelDocument& doc, bool fromUndo) {
  const auto record = Top(doc, fromUndo);
  if (!record) return;
  // The selection is emptied first, so that it does not keep a pointer to the object about to be
  // removed.
  doc.ClearSelection();
  if (TOAControl* object = doc.FindObject(record->ObjectName)) doc.RemoveObject(object);
}

void RevertDeletion(TLabelDocument& doc, bool fromUndo) {
  const auto record = Top(doc, fromUndo);
  const auto& read = ObjectSnapshots().read;
  // Without a reader there is nothing to rebuild from, and a full label takes no more objects;
  // both cases leave the selection as it was.
  if (!record || !read || static_cast<int>(doc.Objects().Count()) >= TLabelDocument::kMaxObjects) return;
  doc.ClearSelection();
  std::unique_ptr<TOAControl> object = read(doc, record->Snapshot);
  if (!object) return;
  // A later object may have taken the name meanwhile; names stay unique in a label.
  if (TOAControl* other = doc.FindObject(object->Name()); other && other != object.get())
    object->SetName(UniqueObjectName(&doc.Objects(), object->BaseName()));
  doc.AddObject(std::move(object));
}

void RevertProperties(TLabelDocument& doc, bool fromUndo) {
  const auto record = Top(doc, fromUndo);
  const auto& read = ObjectSnapshots().read;
  // Checked before the inverse is pushed, so a missing reader does not leave a record on the other
  // stack.
  if (!record || !read) return;
  // Must run before ReplaceObject, because it takes a snapshot of the object that is about to be
  // replaced.
  TOAControl* object = PushInverse(doc, *record, fromUndo);
  if (!object) return;
  std::unique_ptr<TOAControl> restored = read(doc, record->Snapshot);
  if (!restored) return;
  // Other records on both stacks look for the object by this name, so the rebuilt one must carry
  // it.
  restored->SetName(object->Name());
  doc.ReplaceObject(object, std::move(restored));
}

void RevertRotation(TLabelDocument& doc, bool fromUndo) {
  const auto record = Top(doc, fromUndo);
  if (!record) return;
  TOAControl* object = PushInverse(doc, *record, fromUndo);
  if (!object) return;
  // The zoom may have changed since the record was made, so the present one is passed with the
  // stored placement.
  RestoreRotation(*object, record->Placement, doc.ZoomFactor());
  doc.UpdateRegistry({object});
}

void RevertMove(TLabelDocument& doc, bool fromUndo) {
  const auto record = Top(doc, fromUndo);
  if (!record) return;
  TOAControl* object = PushInverse(doc, *record, fromUndo);
  if (!object) return;
  // The inverse already holds the present position, so the object can now be moved; a position
  // also needs the printer resolution, unlike a rotation.
  RestorePosition(*object, record->Placement, doc.ZoomFactor(), doc.PrinterSetting().Dpi());
  doc.UpdateRegistry({object});
}

}  // namespace stikora
