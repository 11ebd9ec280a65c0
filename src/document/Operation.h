#pragma once

#include <QByteArray>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace stikora {

// The five kinds of undoable action.
enum TOperationCode : int {
  opCreated = 4,
  opDeleted = 8,
  opProperties = 16,
  opMoved = 32,
  opRotated = 64,
};

// Object kinds as undo records name them (not the label file's numbering).
enum TOperationKind : int {
  okText = 1,
  okBarCode = 2,
  okImage = 3,
  okHVLine = 4,
  okLine = 5,
  okRectangle = 6,
  okEllipse = 7,
  okInvertArea = 9,
};

// Where an object stands: its millimetre box (text and barcode use left and top only) or the
// end points of a line, and its angle.
struct TPlacement {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  double StartX = 0, StartY = 0, EndX = 0, EndY = 0;
  int Angle = 0;
  bool operator==(const TPlacement&) const = default;
};

// One object's part of an undoable action. Objects are found again by name.
struct TOperationRecord {
  QString ObjectName;
  int GroupSize = 1;          // records of the action
  bool FirstOfGroup = false;  // set on the first record written for the action
  double Zoom = 1.0;          // the document's zoom factor when recorded
  int Operation = 0;          // TOperationCode
  int ObjectKind = 0;         // TOperationKind
  // Created, deleted and property records: the object's complete state (see ObjectSnapshot.h).
  QByteArray Snapshot;
  // Moved and rotated records.
  TPlacement Placement;
};

// A document's undo manager: two stacks of records, grouped by action, each holding at most
// 200 groups. It knows nothing of objects; reverting a record is the document's job, handed in
// as a function.
class TOperation {
 public:
  static constexpr int kMaxGroups = 200;
  enum class TStack { Undo, Redo };
  // Reverts the newest record of `from` (Undo: towards the past); it may push the inverse
  // record on the other stack.
  using TRevert = std::function<void(const TOperationRecord& record, TStack from)>;

  int UndoCount() const { return static_cast<int>(undo_.size()); }
  int RedoCount() const { return static_cast<int>(redo_.size()); }
  int UndoGroups() const { return undoGroups_; }
  int RedoGroups() const { return redoGroups_; }

  // Pushes one action: group size and first-of-group are set here, in the given order.
  void Record(std::vector<TOperationRecord> records);
  // Pushes one record as it is (inverse records, records moving between the stacks).
  void Push(TStack stack, TOperationRecord record);
  // The newest record, or nullptr when the stack is empty.
  const TOperationRecord* Peek(TStack stack) const;
  const TOperationRecord* PeekUndo() const { return Peek(TStack::Undo); }
  const TOperationRecord* PeekRedo() const { return Peek(TStack::Redo); }
  void ClearRedo();

  // Takes back (Undo) or re-applies (Redo) the newest group. `afterEach` runs after every
  // record. False when the stack was empty.
  bool Undo(const TRevert& revert, const std::function<void()>& afterEach = nullptr);
  bool Redo(const TRevert& revert, const std::function<void()>& afterEach = nullptr);

 private:
  using TRecords = std::deque<TOperationRecord>;
  TRecords& Records(TStack s) { return s == TStack::Undo ? undo_ : redo_; }
  int& Groups(TStack s) { return s == TStack::Undo ? undoGroups_ : redoGroups_; }
  bool Step(TStack from, const TRevert& revert, const std::function<void()>& afterEach);
  TOperationRecord Pop(TStack stack);

  TRecords undo_;
  TRecords redo_;
  int undoGroups_ = 0;
  int redoGroups_ = 0;
};

}  // namespace stikora
