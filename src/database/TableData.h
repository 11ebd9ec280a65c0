#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace stikora {

// One table read from a data file: a delimited text file or a workbook sheet. The first row of
// the file gives the column names; cells are text or numbers.
struct TTableData {
  QString Name;
  QStringList Columns;
  std::vector<QVariantList> Rows;  // each as long as Columns
};

// Column names from a header row: blank names become "F" + column number, repeated names get
// a number appended, so that every column can be named in a statement.
QStringList ColumnNames(const QVariantList& header, int columnCount);

// Turns rows (the first one the header) into a table, padding short rows with nulls.
TTableData MakeTable(const QString& name, std::vector<QVariantList> rows);

// A number cell: whole numbers as integers (so that 12 shows as "12"), others as doubles.
QVariant NumberCell(double value);

// The message for a data file that cannot be read, naming the file and the reason.
QString UnreadableFile(const QString& path, const QString& why);

// Readers of the file sources. Each returns false with a message in *error when the file
// cannot be read; a damaged part of a file never crashes them.
bool ReadTextFolder(const QString& folder, std::vector<TTableData>* tables, QString* error);
bool ReadXlsx(const QString& path, std::vector<TTableData>* tables, QString* error);
bool ReadXls(const QString& path, std::vector<TTableData>* tables, QString* error);

// The rows of delimited text (comma separated, fields in double quotes may hold commas, quotes
// doubled and line breaks).
std::vector<QVariantList> ParseDelimited(const QString& text);

}  // namespace stikora
