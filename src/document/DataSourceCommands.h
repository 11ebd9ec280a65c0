#pragma once

#include "database/DataSourceResult.h"
#include "database/DataSourceSection.h"

namespace stikora {

class TLabelDocument;

// Takes a confirmed data source dialog: the old source is dropped, the dialog's settings block
// kept (the old one when the dialog had no table), and the result applied when its statement
// opened.
void TakeDataSourceDialogResult(TLabelDocument& document, const TDataSourceResult& result);
// Empties the data source's settings block.
void ResetDataSourceSettings(TLabelDocument& document);

// Applies a confirmed dialog result: connects, opens the statement and makes one database
// field variable per field of the query. The settings block is replaced when the result
// carries one. False (and the user told why) when the source or the statement failed; the
// document then has no data source.
bool ApplyDataSourceResult(TLabelDocument& document, const TDataSourceResult& result);

// Closes the query and the connection, empties the settings block and the database fields.
void DisconnectDataSource(TLabelDocument& document);
// As DisconnectDataSource, but refused (and the user told) while a bound object uses one of
// the database fields. False when refused.
bool CloseDataSource(TLabelDocument& document);

// Reopens the data source of a label being loaded (after its variable tables). checkFile is
// false for the three oldest file versions. When the data file is gone the user is told and
// the database fields are dropped; when the source fails to open the user is told and the
// fields stay. True when the source is open.
bool ReopenDataSource(TLabelDocument& document, const TDataSourceSection& section, bool checkFile);

// Moves the document's query to a record and re-evaluates the label.
void MoveToRecord(TLabelDocument& document, int number);

}  // namespace stikora
