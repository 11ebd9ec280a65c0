#pragma once

#include "printing/JobRecords.h"

namespace stikora {

class TDocumentDataSource;

// A print job's records taken from the label's own data source: the job moves the document's
// current record, so the designer's navigator and bound objects follow it. The data source
// holds its position at the last record; going past it is kept here.
class TDocumentJobRecords final : public TJobRecords {
 public:
  explicit TDocumentJobRecords(TDocumentDataSource& source);

  bool IsOpen() const override;
  QString FieldText(const QString& name) const override;
  int RecordCount() const override;
  void First() override;
  void Next() override;
  bool Eof() const override { return eof_; }
  int RecordNumber() const override;

 private:
  TDocumentDataSource& source_;
  bool eof_;
};

}  // namespace stikora
