#include "document/Operation.h"

namespace stikora {

void TOperation::Record(std::vector<TOperationRecord> records) {
  const int n = static_cast<int>(records.size());
  bool first = true;
  for (TOperationRecord& r : records) {
    r.GroupSize = n;
    r.FirstOfGroup = first;
    first = false;
    Push(TStack::Undo, std::move(r));
  }
}

void TOperation::Push(TStack stack, TOperationRecord record) {
  TRecords& records = Records(stack);
  int& groups = Groups(stack);
  if (record.FirstOfGroup) ++groups;
  records.push_back(std::move(record));
  if (groups <= kMaxGroups) return;
  // The oldest group goes: as many records as its first record says.
  const int g = std::max(records.front().GroupSize, 1);
  for (int i = 0; i < g && !records.empty(); ++i) records.pop_front();
  --groups;
}

const TOperationRecord* TOperation::Peek(TStack stack) const {
  const TRecords& records = stack == TStack::Undo ? undo_ : redo_;
  return records.empty() ? nullptr : &records.back();
}

void TOperation::ClearRedo() {
  redo_.clear();
  redoGroups_ = 0;
}

TOperationRecord TOperation::Pop(TStack stack) {
  TRecords& records = Records(stack);
  TOperationRecord r = std::move(records.back());
  records.pop_back();
  if (r.FirstOfGroup) --Groups(stack);
  return r;
}

bool TOperation::Step(TStack from, const TRevert& revert, const std::function<void()>& afterEach) {
  const TStack to = from == TStack::Undo ? TStack::Redo : TStack::Undo;
  if (Records(from).empty()) return false;
  const int g = Records(from).back().GroupSize;
  for (int i = 0; i < g && !Records(from).empty(); ++i) {
    // A copy: reverting may push on the other stack, and the record must outlive the pop.
    const TOperationRecord top = Records(from).back();
    if (revert) revert(top, from);
    TOperationRecord popped = Pop(from);
    // Created and deleted records move across as they are; reverting the others has already
    // pushed their inverse.
    if (popped.Operation == opCreated || popped.Operation == opDeleted) Push(to, std::move(popped));
    if (afterEach) afterEach();
  }
  return true;
}

bool TOperation::Undo(const TRevert& revert, const std::function<void()>& afterEach) {
  return Step(TStack::Undo, revert, afterEach);
}

bool TOperation::Redo(const TRevert& revert, const std::function<void()>& afterEach) {
  return Step(TStack::Redo, revert, afterEach);
}

}  // namespace stikora
