/*
 * Converts the data source section between text and the label file's legacy code page bytes; an
 * inactive section becomes a default one either way, whatever else it held.
 */
#include "database/DataSourceSection.h"

#include "base/LegacyCodePage.h"
#include "database/ConnectionString.h"

namespace stikora {

TDataSourceSection TDataSourceSection::FromStored(const TStoredDataSource& stored) {
  TDataSourceSection s;
  s.Active = stored.Active;
  if (!s.Active) return s;
  s.RecordNumber = stored.RecordNumber;
  s.Statement = FromLegacy(stored.QueryText);
  s.ConnectionString = FromLegacy(stored.ConnectionString);
  s.Settings = stored.Settings;
  return s;
}

TStoredDataSource TDataSourceSection::ToStored() const {
  TStoredDataSource stored;
  stored.Active = Active;
  if (!Active) return stored;
  stored.RecordNumber = RecordNumber;
  stored.QueryText = ToLegacy(Statement);
  // The password is taken out while the string is still text, before it is encoded.
  stored.ConnectionString = ToLegacy(WithoutPassword(ConnectionString));
  stored.Settings = Settings;
  return stored;
}

}  // namespace stikora
