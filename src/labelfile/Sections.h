#pragma once

#include <QByteArray>
#include <QString>

#include "data/VariableTables.h"
#include "database/StoredDataSource.h"
#include "labelfile/ByteCursor.h"

namespace stikora::labelfile {

// The variable tables section: five counts, then the records of each table in the same order.
QByteArray WriteVariablesSection(const TVariableTables& tables);
// Reads the section of a file version into the tables (records of older versions are widened
// to the current layouts). False with a reason when the section is damaged; tables read before
// the damage are kept.
bool ReadVariablesSection(TByteCursor& in, int version, TVariableTables& tables, QString* error);

// The data source section: active flag, then (when active) the record number (1112 and later),
// the three lengths and the three byte runs.
QByteArray WriteDataSourceSection(const TStoredDataSource& source);
bool ReadDataSourceSection(TByteCursor& in, int version, TStoredDataSource& source, QString* error);

}  // namespace stikora::labelfile
