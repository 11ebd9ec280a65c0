/*
 * Turns raw rows into tables with usable column names, and words the messages for files that are
 * refused. MakeTable measures the widest row first, has ColumnNames name that many columns from
 * the header, then removes the header and pads the remaining rows to the same width.
 */
#include "database/TableData.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "base/Messages.h"

namespace stikora {

QStringList ColumnNames(const QVariantList& header, int columnCount) {
  QStringList names;
  QSet<QString> taken;
  for (int i = 0; i < columnCount; ++i) {
    // Qt's SQLite driver reports column names without their double quotes: a name keeps none,
    // so that the name a query reports is the name the table has.
    QString name = i < header.size() ? header[i].toString().remove(u'"').trimmed() : QString();
    // The number is the column's 1-based position: a blank third header becomes F3.
    if (name.isEmpty()) name = QStringLiteral("F%1").arg(i + 1);
    const QString base = name;
    // Names are compared without regard to case, and numbers are tried until one is free: A, a, A
    // become A, a1, A2.
    for (int n = 1; taken.contains(name.toLower()); ++n) name = base + QString::number(n);
    taken.insert(name.toLower());
    names << name;
  }
  return names;
}

QVariant NumberCell(double value) {
  // Below this bound a double holds whole numbers exactly and the cast cannot overflow; NaN and
  // infinities fail the test and stay doubles.
  if (std::abs(value) < 1e15 && value == std::trunc(value)) return static_cast<qint64>(value);
  return value;
}

QString UnreadableFile(const QString& path, const QString& why) {
  return Msg(QStringLiteral("DataSourceFormInside"), QStringLiteral("message24"),
             QStringLiteral("The file %1 cannot be read: %2"))
      .arg(path, why);
}

QString TooManyCells(const QString& path) {
  return UnreadableFile(path, QStringLiteral("it holds more than %1 cells").arg(kMaxTableCells));
}

QString TooManySharedStrings() { return QStringLiteral("more than %1 shared strings").arg(kMaxTableCells); }

TTableData MakeTable(const QString& name, std::vector<QVariantList> rows) {
  TTableData t;
  t.Name = name;
  int columns = 0;
  for (const QVariantList& row : rows) columns = std::max(columns, static_cast<int>(row.size()));
  t.Columns = ColumnNames(rows.empty() ? QVariantList() : rows.front(), columns);
  // The header goes only after its names are taken; with no rows at all, the table has no columns
  // either.
  if (!rows.empty()) rows.erase(rows.begin());
  for (QVariantList& row : rows) {
    while (row.size() < columns) row.append(QVariant());
  }
  t.Rows = std::move(rows);
  return t;
}

}  // namespace stikora
