/*
 * Builds the whole CSV in memory and writes it out in one call, with header and rows following one
 * sorted field list.
 */
#include "service/RecordsCsv.h"

#include <QFile>
#include <algorithm>

namespace stikora {
namespace {

// Doubles inner quotes: a"b becomes "a""b".
QByteArray Quoted(const QString& text) {
  QByteArray cell = text.toUtf8();
  cell.replace('"', "\"\"");
  return '"' + cell + '"';
}

}  // namespace

QByteArray RecordsCsvBytes(const QList<TServiceRecord>& records) {
  // A later record's extra fields are dropped and its missing ones become empty cells; no records
  // give just a line break.
  QStringList fields = records.isEmpty() ? QStringList() : records.front().keys();
  std::sort(fields.begin(), fields.end());
  QByteArray bytes;
  QList<QByteArray> cells;
  for (const QString& field : fields) cells << Quoted(field);
  bytes += cells.join(',') + "\r\n";
  for (const TServiceRecord& record : records) {
    cells.clear();
    for (const QString& field : fields) cells << Quoted(record.value(field));
    bytes += cells.join(',') + "\r\n";
  }
  return bytes;
}

bool WriteRecordsCsv(const QString& path, const QList<TServiceRecord>& records, QString* error) {
  const QByteArray bytes = RecordsCsvBytes(records);
  QFile file(path);
  // Without the flush, an error on buffered bytes would go unnoticed.
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush()) return true;
  if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
  return false;
}

}  // namespace stikora
