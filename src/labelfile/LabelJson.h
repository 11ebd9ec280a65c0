#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace stikora {

class TLabelDocument;
class TVariableTables;

// The label as a JSON description (documented in docs/label-json.md): header, printer, page,
// zoom, objects, variable tables and data source.
QJsonObject DocumentToJson(const TLabelDocument& document);
// Fills a fresh document from a description; fields left out keep their defaults. False with
// a reason in *error (naming the place in the description) when it cannot be used. Relative
// paths of a readable data source are taken from baseDir (the current folder when empty).
bool DocumentFromJson(TLabelDocument& document, const QJsonObject& description, QString* error,
                      const QString& baseDir = {});
// The largest description taken: room for a label's pictures, yet a bound on what reading it
// costs.
inline constexpr qsizetype kMaxDescriptionBytes = qsizetype(128) << 20;

// A new label at path from the bytes of a description file (`stikora-cli build`): the program
// defaults at the initial zoom, then the description (relative paths from baseDir). False with
// a reason in *error when the bytes are no JSON object or the description cannot be used.
bool DocumentFromDescription(TLabelDocument& document, const QByteArray& description, const QString& path,
                             QString* error, const QString& baseDir = {});

QJsonObject VariablesToJson(const TVariableTables& tables);
bool VariablesFromJson(TVariableTables& tables, const QJsonObject& in, QString* error);

}  // namespace stikora
