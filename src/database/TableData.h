#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace stikora {

// One table read from a data file: a delimited text file or a workbook sheet. The first row of
// the file gives the column names; cells are text or numbers.
struct TTableData {
  QString Name;
  QStringList Columns;
  std::vector<QVariantList> Rows;  // each as long as Columns
};

// The most cells (rows times the widest row, all tables of a file together) a data file may
// give. Every cell is held three times while a file opens (as read, in the in-memory database,
// in the query's records); this many keeps that under 200 MB and a few seconds, and is far more
// than labels are printed from. A file that declares or holds more is refused with a message.
inline constexpr qint64 kMaxTableCells = 1'000'000;

// The message for a data file that holds more cells than kMaxTableCells.
QString TooManyCells(const QString& path);

// The reason for a workbook that declares more shared strings than kMaxTableCells (no cell
// could show the rest).
QString TooManySharedStrings();

// Column names from a header row: double quotes are dropped, blank names become "F" + column
// number, repeated names get a number appended, so that every column can be named in a
// statement.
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
// doubled and line breaks); nothing when they would take more than maxCells cells (rows times
// the widest row).
std::optional<std::vector<QVariantList>> ParseDelimited(const QString& text, qint64 maxCells = kMaxTableCells);

}  // namespace stikora
