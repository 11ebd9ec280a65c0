#pragma once

#include <QByteArray>
#include <QString>

#include "database/StoredDataSource.h"

namespace stikora {

// The label file's data source section as text: whether the label's query was open when it
// was saved and, when it was, the record it stood on, its statement, connection string and
// the dialog's settings block. The label file carries it as bytes (TStoredDataSource).
struct TDataSourceSection {
  bool Active = false;
  qint32 RecordNumber = 0;
  QString Statement;
  QString ConnectionString;
  QByteArray Settings;  // the data source dialog's settings block (TDataSourceSettings)

  static TDataSourceSection FromStored(const TStoredDataSource& stored);
  // The bytes the file keeps; a password in the connection string is not kept.
  TStoredDataSource ToStored() const;

  bool operator==(const TDataSourceSection&) const = default;
};

}  // namespace stikora
