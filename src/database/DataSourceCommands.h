#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "database/DataSourceSection.h"

namespace stikora {

class TLabelDocument;

// What the data source dialog hands back when it is confirmed.
struct TDataSourceResult {
  bool Accepted = false;   // the statement opened in the dialog
  QString Connection;      // the connection string to open
  QString Statement;       // in the stored form
  QVariantList Values;     // bound to the statement's "?" in order
  QByteArray Settings;     // the dialog's settings block; empty when no table was selected
};

// Runs the data source dialog on a document (on its result page when asked); nothing when the
// user cancelled. The designer installs its dialog here; without one EditDataSource does
// nothing.
using TDataSourceDialog = std::function<std::optional<TDataSourceResult>(TLabelDocument& document, bool resultPage)>;
void SetDataSourceDialog(TDataSourceDialog dialog);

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
