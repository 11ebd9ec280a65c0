#include "data/VariableTables.h"
#include "labelfile/JsonMembers.h"
#include "labelfile/LabelJson.h"

namespace stikora {

using namespace labelfile;

namespace {

const std::vector<TJsonMember<TDatabaseFieldVar>>& DatabaseFieldMembers() {
  using V = TDatabaseFieldVar;
  static const std::vector<TJsonMember<V>> m{{"fieldName", &V::FieldName},
                                             {"fieldValue", &V::FieldValue},
                                             {"trimValue", &V::TrimValue},
                                             {"format", &V::Format}};
  return m;
}

const std::vector<TJsonMember<TDateVar>>& DateMembers() {
  using V = TDateVar;
  static const std::vector<TJsonMember<V>> m{{"name", &V::Name},
                                             {"formatIndex", &V::FormatIndex},
                                             {"dayOffset", &V::DayOffset},
                                             {"monthOffset", &V::MonthOffset},
                                             {"yearOffset", &V::YearOffset},
                                             {"unitIndex", &V::UnitIndex},
                                             {"snapshot", &V::Snapshot}};
  return m;
}

const std::vector<TJsonMember<TTimeVar>>& TimeMembers() {
  using V = TTimeVar;
  static const std::vector<TJsonMember<V>> m{{"name", &V::Name},
                                             {"formatIndex", &V::FormatIndex},
                                             {"minuteOffset", &V::MinuteOffset},
                                             {"hourOffset", &V::HourOffset},
                                             {"unitIndex", &V::UnitIndex},
                                             {"snapshot", &V::Snapshot}};
  return m;
}

const std::vector<TJsonMember<TCounterVar>>& CounterMembers() {
  using V = TCounterVar;
  static const std::vector<TJsonMember<V>> m{{"name", &V::Name},
                                             {"counterCharset", &V::CounterCharset},
                                             {"currentValue", &V::CurrentValue},
                                             {"step", &V::Step},
                                             {"limit", &V::Limit},
                                             {"resetValue", &V::ResetValue},
                                             {"everyN", &V::EveryN},
                                             {"format", &V::Format}};
  return m;
}

const std::vector<TJsonMember<TFormulaVar>>& FormulaMembers() {
  using V = TFormulaVar;
  static const std::vector<TJsonMember<V>> m{
      {"name", &V::Name}, {"expression", &V::Expression}, {"format", &V::Format}};
  return m;
}

template <class V>
QJsonArray TableToJson(const std::vector<V>& records, const std::vector<TJsonMember<V>>& members) {
  QJsonArray out;
  for (const V& v : records) out.append(MembersToJson(v, members));
  return out;
}

// Each entry starts from a new record's defaults.
template <class V>
bool TableFromJson(std::vector<V>& records, const std::vector<TJsonMember<V>>& members, const QJsonObject& in,
                   const char* key, size_t limit, QString* error) {
  const QJsonValue j = in.value(QLatin1String(key));
  if (j.isUndefined()) return true;
  if (!j.isArray() || static_cast<size_t>(j.toArray().size()) > limit) {
    *error = QStringLiteral("variables.%1 must be a list of at most %2 entries").arg(QLatin1String(key)).arg(limit);
    return false;
  }
  records.clear();
  for (const QJsonValue& e : j.toArray()) {
    V v;
    QString why;
    if (!e.isObject() || !MembersFromJson(v, members, e.toObject(), &why)) {
      *error = QStringLiteral("variables.%1[%2]: %3")
                   .arg(QLatin1String(key))
                   .arg(records.size())
                   .arg(why.isEmpty() ? QStringLiteral("not an object") : why);
      return false;
    }
    records.push_back(v);
  }
  return true;
}

}  // namespace

QJsonObject VariablesToJson(const TVariableTables& t) {
  return {{QStringLiteral("databaseFields"), TableToJson(t.DatabaseFields, DatabaseFieldMembers())},
          {QStringLiteral("dates"), TableToJson(t.Dates, DateMembers())},
          {QStringLiteral("times"), TableToJson(t.Times, TimeMembers())},
          {QStringLiteral("counters"), TableToJson(t.Counters, CounterMembers())},
          {QStringLiteral("formulas"), TableToJson(t.Formulas, FormulaMembers())}};
}

bool VariablesFromJson(TVariableTables& t, const QJsonObject& in, QString* error) {
  const size_t max = TVariableTables::kMaxRecords;
  return TableFromJson(t.DatabaseFields, DatabaseFieldMembers(), in, "databaseFields", 255, error) &&
         TableFromJson(t.Dates, DateMembers(), in, "dates", max, error) &&
         TableFromJson(t.Times, TimeMembers(), in, "times", max, error) &&
         TableFromJson(t.Counters, CounterMembers(), in, "counters", max, error) &&
         TableFromJson(t.Formulas, FormulaMembers(), in, "formulas", max, error);
}

}  // namespace stikora
