// stikora-cli print --data: the rows of a data file instead of the label's own data source.
#include "app/main/CliPrintSupport.h"
#include "database/DataFileRows.h"
#include "printing/PrintJob.h"

namespace stikora {

// Checks the field names before reading any row, so a wrong file is refused at once. The caller
// keeps ownership of rows, which stays null when the file cannot be opened.
int OpenPrintData(const TCliOptions& opts, const TLabelDocument& document, std::unique_ptr<TDataFileRows>& rows) {
  QString error;
  rows = TDataFileRows::Open(opts.dataFile, opts.dataTable, &error);
  if (!rows) {
    CliSay(error);
    return 2;
  }
  QStringList needed = UsedDatabaseFields(document);
  if (!opts.quantityField.isEmpty()) needed << opts.quantityField;
  QStringList missing;
  // A quantity field that the label also prints stands in needed twice; the contains test names it
  // only once in the message.
  for (const QString& name : needed)
    if (rows->FieldIndex(name) < 0 && !missing.contains(name)) missing << name;
  if (!missing.isEmpty()) {
    CliSay(QStringLiteral("%1 has no field %2 that the label needs; its fields are %3. Nothing was sent.")
               .arg(opts.dataFile, missing.join(QStringLiteral(", ")), rows->FieldNames().join(QStringLiteral(", "))));
    return 2;
  }
  int bad = 0;
  const bool read = rows->Scan(
      [&](const TBadRow& row) {
        ++bad;
        const QString where = row.Line > 0 ? QStringLiteral("%1 line %2 (row %3)").arg(opts.dataFile).arg(row.Line).arg(row.Row)
                                           : QStringLiteral("%1 row %2").arg(opts.dataFile).arg(row.Row);
        if (opts.skipBadRows) {
          CliSay(QStringLiteral("%1: %2; the row is left out").arg(where, row.Why));
          return true;
        }
        CliSay(QStringLiteral("%1: %2. Nothing was sent (--on-bad-row skip leaves such rows out).").arg(where, row.Why));
        return false;
      },
      &error);
  if (!read) {
    // When the callback stopped the scan, it has already told the reason, so only a text left in
    // error is added.
    if (!error.isEmpty()) CliSay(error);
    return 2;
  }
  if (bad == 1) CliSay(QStringLiteral("1 row of %1 was left out").arg(opts.dataFile));
  if (bad > 1) CliSay(QStringLiteral("%1 rows of %2 were left out").arg(bad).arg(opts.dataFile));
  // A label that uses no field of the file, with no quantity field either, may still print from a
  // file without rows.
  if (rows->RowCount() == 0 && !needed.isEmpty()) {
    CliSay(QStringLiteral("%1 has no rows to print. Nothing was sent.").arg(opts.dataFile));
    return 2;
  }
  return 0;
}

}  // namespace stikora
