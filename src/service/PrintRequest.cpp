/*
 * Turns a posted body into the contents of a job, or into a text saying what is wrong with it.
 * RequestObject yields the object, and TakePrintRequest picks the job's values out of it, using
 * RecordOf for each record. A job may be partly filled when TakePrintRequest fails, so the caller
 * has to drop it. The error pointer must not be null.
 */
#include "service/PrintRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace stikora {

std::optional<QJsonObject> RequestObject(const QByteArray& body, QString* error) {
  if (body.trimmed().isEmpty()) return QJsonObject();
  QJsonParseError parse;
  const QJsonDocument document = QJsonDocument::fromJson(body, &parse);
  if (parse.error != QJsonParseError::NoError) {
    *error = QStringLiteral("the body is not JSON: %1 at byte %2").arg(parse.errorString()).arg(parse.offset);
    return std::nullopt;
  }
  if (!document.isObject()) {
    *error = QStringLiteral("the body must be a JSON object");
    return std::nullopt;
  }
  return document.object();
}

std::optional<TServiceRecord> RecordOf(const QJsonValue& value, qsizetype index, QString* error) {
  if (!value.isObject()) {
    *error = QStringLiteral("record %1 is not an object").arg(index + 1);
    return std::nullopt;
  }
  TServiceRecord record;
  const QJsonObject object = value.toObject();
  for (auto it = object.begin(); it != object.end(); ++it) {
    const QJsonValue v = it.value();
    if (v.isString()) {
      record.insert(it.key(), v.toString());
    } else if (v.isDouble()) {
      // Seventeen digits keep a long number written out: 1234567890123 stays as it is, where the
      // default six digits would give 1.23457e+12.
      record.insert(it.key(), QString::number(v.toDouble(), 'g', 17));
    } else if (v.isBool()) {
      record.insert(it.key(), v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    } else {
      *error = QStringLiteral("record %1: the value of %2 must be text or a number").arg(index + 1).arg(it.key());
      return std::nullopt;
    }
  }
  return record;
}

bool TakePrintRequest(const QJsonObject& body, TServiceJob& job, QString* error) {
  static const QStringList kKeys{QStringLiteral("records"), QStringLiteral("copies"), QStringLiteral("port")};
  // Unknown keys are refused so that a misspelt "copys" is reported instead of being silently
  // ignored.
  for (auto it = body.begin(); it != body.end(); ++it)
    if (!kKeys.contains(it.key())) return *error = QStringLiteral("unknown key %1").arg(it.key()), false;
  const QJsonValue records = body.value(QStringLiteral("records"));
  // Leaving records out is allowed and gives an empty array below; an explicit null is not.
  if (!records.isUndefined() && !records.isArray()) return *error = QStringLiteral("records must be an array"), false;
  const QJsonArray recordArray = records.toArray();
  for (qsizetype i = 0; i < recordArray.size(); ++i) {
    const std::optional<TServiceRecord> record = RecordOf(recordArray[i], i, error);
    if (!record) return false;
    job.Records.append(*record);
  }
  const QJsonValue copies = body.value(QStringLiteral("copies"));
  if (!copies.isUndefined()) {
    const double c = copies.toDouble(-1);
    // The range is tested before the cast, which is undefined for a double that does not fit an
    // int. The last test refuses fractions: 2.5 casts to 2, which differs.
    if (!copies.isDouble() || c < 1 || c > TServiceJob::kMaxCopies || c != static_cast<int>(c))
      return *error = QStringLiteral("copies must be a whole number from 1 to %1").arg(TServiceJob::kMaxCopies), false;
    job.Copies = static_cast<int>(c);
  }
  const QJsonValue port = body.value(QStringLiteral("port"));
  if (!port.isUndefined() && !port.isString()) return *error = QStringLiteral("port must be text"), false;
  // A missing port becomes empty text, which TPortPolicy takes as the label's own port.
  job.Port = port.toString().trimmed();
  return true;
}

}  // namespace stikora
