#pragma once

#include <QList>
#include <QString>

#include "service/LabelCatalog.h"

namespace stikora {

// Records as a CSV file (UTF-8, a header of the field names, every cell quoted) that the print's
// data file reader takes; the fields are those of the first record.
QByteArray RecordsCsvBytes(const QList<TServiceRecord>& records);
// Writes them to path (not synced: the request holds them too). False with *error.
bool WriteRecordsCsv(const QString& path, const QList<TServiceRecord>& records, QString* error);

}  // namespace stikora
