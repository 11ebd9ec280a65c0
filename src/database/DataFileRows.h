#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace stikora {

// A row of a data file that cannot be used: where it is and why.
struct TBadRow {
  qint64 Row = 0;   // 1-based among the data rows (the header row not counted)
  qint64 Line = 0;  // 1-based line of the file where it starts (0 when the file has no lines)
  QString Why;
};

// The rows of a data file named for one print (CSV/TSV text, .xlsx, .xls, SQLite) as a cursor
// over the usable rows, with the first row's (or the table's) field names. Text files are read
// row by row and never held whole, so memory does not grow with the number of rows; the
// workbooks are read whole, as their format requires. Every file is treated as hostile.
class TDataFileRows {
 public:
  virtual ~TDataFileRows();
  TDataFileRows(const TDataFileRows&) = delete;
  TDataFileRows& operator=(const TDataFileRows&) = delete;

  // Opens a file by its kind: .xlsx/.xls workbooks (table = a sheet, default the first),
  // SQLite files (table = a table, required when there are several), any other file as
  // delimited text (comma, tab or semicolon, whichever the header row uses; tab for .tsv and
  // .tab), which has no tables to choose. Nothing, with a reason, when it cannot be read.
  static std::unique_ptr<TDataFileRows> Open(const QString& path, const QString& table, QString* error);

  const QString& Path() const { return path_; }
  const QStringList& FieldNames() const { return fields_; }
  // The column of a field name (any case); -1 when the file has none.
  int FieldIndex(const QString& name) const;

  // Reads every row once and counts the usable ones. Each bad row (fewer cells than the
  // header, cells beyond it that are not empty, text that is not in the file's encoding) is
  // handed to onBadRow, which returns true to leave the row out and go on, false to stop.
  // False when stopped or when the file could not be read (*error says why then).
  bool Scan(const std::function<bool(const TBadRow&)>& onBadRow, QString* error);
  // Usable rows found by Scan.
  int RowCount() const { return count_; }

  // The cursor over the usable rows (after Scan). First makes the first row current; Next
  // moves on, and from the last row sets Eof, leaving the last row's cells current.
  void First();
  void Next();
  bool Eof() const { return eof_; }
  // 1-based number of the current row among the usable ones; 0 before the first.
  int RowNumber() const { return number_; }
  QString Cell(int column) const { return cells_.value(column); }

 protected:
  explicit TDataFileRows(const QString& path) : path_(path) {}
  void SetFieldNames(const QStringList& names) { fields_ = names; }

  // One row as read: its cells, the line it starts on and, for a row that cannot be used, why.
  struct TRawRow {
    QStringList Cells;
    qint64 Line = 0;
    QString Bad;
  };
  // Back to the first data row; false with a reason when the file cannot be read again.
  virtual bool Rewind(QString* error) = 0;
  // The next row; false at the end.
  virtual bool ReadRow(TRawRow& row) = 0;
  // Checks a row against the field names: too few cells, or cells beyond them.
  void CheckWidth(TRawRow& row) const;

 private:
  // Reads rows until the next usable one; false at the end.
  bool NextUsable();

  QString path_;
  QStringList fields_;
  std::vector<qint64> badRows_;  // raw row indexes left out, in order
  int count_ = 0;
  qint64 rawIndex_ = 0;  // raw rows read since the rewind
  size_t nextBad_ = 0;
  QStringList cells_;
  int number_ = 0;
  bool eof_ = true;
};

// The delimited text reader (DelimitedRows.cpp) and the in-memory and SQLite readers.
std::unique_ptr<TDataFileRows> OpenDelimitedRows(const QString& path, QString* error);

}  // namespace stikora
