#pragma once

#include <QHash>

#include "printing/JobRecords.h"

namespace stikora {

class TDataFileRows;

// A print job's records taken from a data file named for the print (its usable rows, after
// Scan) instead of the label's own data source: fields are found by name, in any case.
class TDataFileJobRecords final : public TJobRecords {
 public:
  explicit TDataFileJobRecords(TDataFileRows& rows);

  bool IsOpen() const override { return true; }
  QString FieldText(const QString& name) const override;
  int RecordCount() const override;
  void First() override;
  void Next() override;
  bool Eof() const override;
  int RecordNumber() const override;

 private:
  TDataFileRows& rows_;
  QHash<QString, int> columns_;  // lower-case name -> column
};

}  // namespace stikora
