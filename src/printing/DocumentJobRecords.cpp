/*
 * Adapts the document's data source to the record cursor of a print job by forwarding each call to
 * it and keeping the end state beside it.
 */
#include "printing/DocumentJobRecords.h"

#include "database/DocumentDataSource.h"

namespace stikora {

TDocumentJobRecords::TDocumentJobRecords(TDocumentDataSource& source)
    : source_(source), eof_(source.RecordCount() == 0) {}

bool TDocumentJobRecords::IsOpen() const { return source_.IsOpen(); }

QString TDocumentJobRecords::FieldText(const QString& name) const { return source_.FieldText(name); }

int TDocumentJobRecords::RecordCount() const { return source_.RecordCount(); }

void TDocumentJobRecords::First() {
  source_.First();
  eof_ = source_.RecordCount() == 0;
}

// With three records, the third call finds the source on its last record, sets eof_ and does not
// move.
void TDocumentJobRecords::Next() {
  if (eof_) return;
  if (source_.IsLast())
    eof_ = true;
  else
    source_.MoveBy(1);
}

int TDocumentJobRecords::RecordNumber() const { return source_.RecordNumber(); }

}  // namespace stikora
