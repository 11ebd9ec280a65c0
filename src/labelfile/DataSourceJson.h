#pragma once

#include <QJsonObject>
#include <QString>

namespace stikora {

class TLabelDocument;

// The "dataSource" member of a label description: the stored section as the file keeps it
// (active, recordNumber, query, connection, settings) and, beside it, the readable form of the
// settings block and connection string (kind, path or dsn, table or sheet, fields, filter, sort).
QJsonObject DataSourceToJson(const TLabelDocument& document);

// Takes the description's "dataSource" into a document whose variables are already read. The
// stored keys (query, connection, settings) are taken byte for byte; any readable keys given
// with them must describe the same source. Without stored keys, the readable ones are built
// into the settings block, connection string and statement as the data source dialog builds
// them, the source is opened and the database fields are made from its query (an entry of
// "variables.databaseFields" with the same fieldName gives a field its trimValue and format).
// Relative paths are taken from baseDir (the current folder when empty).
bool DataSourceFromJson(TLabelDocument& document, const QJsonObject& description, const QString& baseDir,
                        QString* error);

}  // namespace stikora
