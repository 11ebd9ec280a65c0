#pragma once

#include "data/VariableTables.h"

namespace stikora {

// The records a print job walks through: the document's open query seen as a cursor. Moving
// past the last record sets Eof and leaves the field values those of the last record.
class TJobRecords : public TFieldSource {
 public:
  // Number of records; 0 when closed.
  virtual int RecordCount() const = 0;
  virtual void First() = 0;
  // One record forward; from the last record this sets Eof.
  virtual void Next() = 0;
  virtual bool Eof() const = 0;
  // 1-based number of the current record, 0 when closed or empty.
  virtual int RecordNumber() const = 0;
};

}  // namespace stikora
