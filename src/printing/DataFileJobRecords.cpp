/*
 * Lets a print job walk the rows of a data file and read fields by name, with the row position
 * kept in the shared rows object.
 */
#include "printing/DataFileJobRecords.h"

#include "database/DataFileRows.h"

namespace stikora {

TDataFileJobRecords::TDataFileJobRecords(TDataFileRows& rows) : rows_(rows) {
  const QStringList& names = rows.FieldNames();
  // Lower-cased keys match the folding in FieldText, so lookups ignore case.
  for (int i = 0; i < names.size(); ++i) columns_.insert(names[i].toLower(), i);
}

QString TDataFileJobRecords::FieldText(const QString& name) const {
  const auto it = columns_.constFind(name.toLower());
  // An unknown name gives an empty string, not an error.
  return it == columns_.constEnd() ? QString() : rows_.Cell(*it);
}

int TDataFileJobRecords::RecordCount() const { return rows_.RowCount(); }
void TDataFileJobRecords::First() { rows_.First(); }
void TDataFileJobRecords::Next() { rows_.Next(); }
bool TDataFileJobRecords::Eof() const { return rows_.Eof(); }
int TDataFileJobRecords::RecordNumber() const { return rows_.RowNumber(); }

}  // namespace stikora
