#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "database/DataSourceResult.h"
#include "database/DataSourceSettings.h"

namespace stikora {

// A label's data source as a script writes it: what kind of source, where it is, which table
// and fields, filter conditions and sort entries. The label itself keeps the data source
// dialog's settings block and connection string; these are built from it here exactly as the
// dialog builds them, and read back from them.
struct TReadableSource {
  // "csv" (also "text"): delimited text files; "xlsx", "xls": workbooks; "sqlite"; "access";
  // "odbc": a data source name of odbc.ini.
  QString Kind;
  // File sources: the file (for "csv" the text file itself, or its folder with Table naming
  // the file as the text driver names it, "items#csv").
  QString Path;
  QString Dsn;  // "odbc"
  QString Table;  // the table or, for workbooks, the sheet ("Sheet1" or "Sheet1$")
  QStringList Fields;  // the fields chosen; empty chooses every field of the table
  std::vector<TFilterCondition> Filter;  // values kept as the dialog keeps them (text quoted)
  std::vector<TSortEntry> Sort;

  bool operator==(const TReadableSource&) const = default;
};

// The kinds a readable source may name.
QStringList ReadableSourceKinds();

// What a stored connection string and settings block describe; Kind is empty when they say
// nothing this edition can name (an unknown provider, no settings block).
TReadableSource DescribeDataSource(const QString& connection, const QByteArray& settings);

// The dialog's result for a readable source: its connection string, generated statement, the
// values bound to it and the settings block, checked by opening the source and running the
// statement as the dialog's OK does. Relative paths are taken from baseDir. False with a
// reason in *error naming what is wrong (a missing file, table or field).
bool DialogResultOf(const TReadableSource& source, const QString& baseDir, TDataSourceResult* out, QString* error);

}  // namespace stikora
