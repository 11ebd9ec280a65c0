#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

#include "service/ServiceJob.h"

namespace stikora {

// A request body as a JSON object; an empty body is an empty object. Nullopt with *error.
std::optional<QJsonObject> RequestObject(const QByteArray& body, QString* error);

// A record's values: strings, numbers and booleans are taken as text. Nullopt with *error
// naming the record (index from 0).
std::optional<TServiceRecord> RecordOf(const QJsonValue& value, qsizetype index, QString* error);

// Takes the records, copies and port of a print request into job; false with *error for an
// unknown key or a value of the wrong kind. The label's own checks come after.
bool TakePrintRequest(const QJsonObject& body, TServiceJob& job, QString* error);

}  // namespace stikora
