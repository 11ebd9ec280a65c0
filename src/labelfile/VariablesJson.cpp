/*
 * Turns the five variable tables of a label into JSON and back. Both directions go through the
 * field list that each record type supplies as V::Fields(), so the two stay in step. Reading takes
 * the tables in a fixed order and stops at the first error.
 */
#include <QJsonArray>

#include "data/FieldsJson.h"
#include "data/VariableTables.h"
#include "labelfile/LabelJson.h"

namespace stikora {
namespace {

template <class V>
QJsonArray TableToJson(const std::vector<V>& records) {
  QJsonArray out;
  for (const V& v : records) out.append(FieldsToJson(v, V::Fields()));
  return out;
}

// Each entry starts from a new record's defaults.
template <class V>
bool TableFromJson(std::vector<V>& records, const QJsonObject& in, const char* key, size_t limit, QString* error) {
  const QJsonValue j = in.value(QLatin1String(key));
  // A missing key leaves the table as the caller passed it, while an empty list clears it. A JSON
  // null counts as neither and fails below.
  if (j.isUndefined()) return true;
  if (!j.isArray() || static_cast<size_t>(j.toArray().size()) > limit) {
    *error = QStringLiteral("variables.%1 must be a list of at most %2 entries").arg(QLatin1String(key)).arg(limit);
    return false;
  }
  records.clear();
  for (const QJsonValue& e : j.toArray()) {
    V v;
    QString why;
    if (!e.isObject() || !FieldsFromJson(v, V::Fields(), e.toObject(), &why)) {
      *error = QStringLiteral("variables.%1[%2]: %3")
                   .arg(QLatin1String(key))
                   .arg(records.size())
                   .arg(why.isEmpty() ? QStringLiteral("not an object") : why);
      return false;
    }
    // Appended only once it has been read in full, so records.size() in the message above is the
    // zero-based index of the failing entry.
    records.push_back(v);
  }
  return true;
}

}  // namespace

QJsonObject VariablesToJson(const TVariableTables& t) {
  return {{QStringLiteral("databaseFields"), TableToJson(t.DatabaseFields)},
          {QStringLiteral("dates"), TableToJson(t.Dates)},
          {QStringLiteral("times"), TableToJson(t.Times)},
          {QStringLiteral("counters"), TableToJson(t.Counters)},
          {QStringLiteral("formulas"), TableToJson(t.Formulas)}};
}

bool VariablesFromJson(TVariableTables& t, const QJsonObject& in, QString* error) {
  const size_t max = TVariableTables::kMaxRecords;
  // The label file counts records in one byte, hence 255 here; the other tables have the tighter
  // kMaxRecords.
  return TableFromJson(t.DatabaseFields, in, "databaseFields", 255, error) &&
         TableFromJson(t.Dates, in, "dates", max, error) && TableFromJson(t.Times, in, "times", max, error) &&
         TableFromJson(t.Counters, in, "counters", max, error) && TableFromJson(t.Formulas, in, "formulas", max, error);
}

}  // namespace stikora
