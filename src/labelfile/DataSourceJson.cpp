/*
 * Converts a label's data source to and from the dataSource member of a JSON description. Writing
 * puts out two forms side by side: the stored section, kept exactly, and readable keys derived
 * from it. Reading prefers the stored form and uses readable keys beside it only as a cross-check.
 * With readable keys alone it builds the source as the dialog would, opens it, moves to the record
 * asked for, disconnects and then applies the field formats. Errors come back as false with a text
 * in the caller's string.
 */
#include "labelfile/DataSourceJson.h"

#include <QJsonArray>
#include <algorithm>
#include <limits>

#include "data/FieldsJson.h"
#include "database/DocumentDataSource.h"
#include "database/ReadableDataSource.h"
#include "database/Statement.h"
#include "database/StoredDataSource.h"
#include "document/DataSourceCommands.h"
#include "document/LabelDocument.h"
#include "labelfile/LegacyBytesJson.h"

namespace stikora {

using namespace labelfile;

namespace {

// One of these keys is enough to choose the stored form in DataSourceFromJson.
constexpr const char* kStoredKeys[] = {"query", "connection", "settings"};
// The keys active and recordNumber are in neither list, because both forms use them. A new
// readable key has to be added here too, or it is neither noticed nor compared.
constexpr const char* kReadableKeys[] = {"kind", "path", "dsn", "table", "sheet", "fields", "filter", "sort"};

// Returns false so that a caller can write return Fail(...). The pointer is written without a test
// and must not be null.
bool Fail(QString* error, const QString& text) {
  *error = QStringLiteral("dataSource: ") + text;
  return false;
}

// A filter value as a script types it: the dialog keeps text in double quotes.
QString TypedValue(const QString& stored) {
  // The length test keeps a lone quote as it is, since one character would count as both the
  // opening and the closing one.
  if (stored.size() >= 2 && stored.startsWith(u'"') && stored.endsWith(u'"')) return stored.mid(1, stored.size() - 2);
  return stored;
}

// Blanks around the operator and its case do not matter: " like " finds LIKE. An unknown operator
// gives -1, which the reader refuses.
int OperatorIndex(const QString& op) {
  for (int i = 0; i < TFilterCondition::kOperatorCount; ++i)
    if (FilterOperator(i).compare(op.trimmed(), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QJsonObject ReadableToJson(const TReadableSource& s) {
  QJsonObject out;
  // Without a kind there is no readable form, and the empty object adds no keys to the output.
  if (s.Kind.isEmpty()) return out;
  out.insert(QStringLiteral("kind"), s.Kind);
  if (!s.Path.isEmpty()) out.insert(QStringLiteral("path"), s.Path);
  if (!s.Dsn.isEmpty()) out.insert(QStringLiteral("dsn"), s.Dsn);
  if (!s.Table.isEmpty())
    out.insert(s.Kind == u"xlsx" || s.Kind == u"xls" ? QStringLiteral("sheet") : QStringLiteral("table"), s.Table);
  if (!s.Fields.isEmpty()) out.insert(QStringLiteral("fields"), QJsonArray::fromStringList(s.Fields));
  QJsonArray filter;
  for (size_t i = 0; i < s.Filter.size(); ++i) {
    const TFilterCondition& c = s.Filter[i];
    QJsonObject condition{{QStringLiteral("field"), c.FieldName},
                          {QStringLiteral("op"), FilterOperator(c.OperatorIndex)},
                          {QStringLiteral("value"), TypedValue(c.Value)}};
    // The join links a condition to the one before it, so the first has none.
    if (i > 0) condition.insert(QStringLiteral("join"), c.OrJoin ? QStringLiteral("or") : QStringLiteral("and"));
    filter.append(condition);
  }
  // Empty lists and texts are left out, so a missing key and an empty value mean the same in the
  // output.
  if (!filter.isEmpty()) out.insert(QStringLiteral("filter"), filter);
  QJsonArray sort;
  for (const TSortEntry& e : s.Sort)
    sort.append(QJsonObject{{QStringLiteral("field"), e.FieldName}, {QStringLiteral("descending"), e.Descending}});
  if (!sort.isEmpty()) out.insert(QStringLiteral("sort"), sort);
  return out;
}

// A missing key counts as success and leaves the target untouched. The reader relies on this where
// two keys fill one member.
bool StringMember(const QJsonObject& in, const char* key, QString& out, QString* error) {
  const QJsonValue j = in.value(QLatin1String(key));
  if (j.isUndefined()) return true;
  if (!j.isString()) return Fail(error, QStringLiteral("\"%1\" must be a string").arg(QLatin1String(key)));
  out = j.toString();
  return true;
}

bool ReadableFromJson(const QJsonObject& in, TReadableSource& s, QString* error) {
  // Table and sheet both go into Table; when both are given, sheet is read last and wins.
  if (!StringMember(in, "kind", s.Kind, error) || !StringMember(in, "path", s.Path, error) ||
      !StringMember(in, "dsn", s.Dsn, error) || !StringMember(in, "table", s.Table, error) ||
      !StringMember(in, "sheet", s.Table, error))
    return false;
  s.Kind = s.Kind.toLower();
  if (!ReadableSourceKinds().contains(s.Kind))
    return Fail(error, QStringLiteral("\"kind\" must be one of %1").arg(ReadableSourceKinds().join(u", ")));
  const QJsonValue fields = in.value(QStringLiteral("fields"));
  if (!fields.isUndefined()) {
    if (!fields.isArray()) return Fail(error, QStringLiteral("\"fields\" must be a list of field names"));
    for (const QJsonValue& f : fields.toArray()) {
      if (!f.isString()) return Fail(error, QStringLiteral("\"fields\" must be a list of field names"));
      s.Fields << f.toString();
    }
  }
  const QJsonValue filter = in.value(QStringLiteral("filter"));
  if (!filter.isUndefined() && !filter.isArray()) return Fail(error, QStringLiteral("\"filter\" must be a list"));
  // A missing filter is converted to an empty array, so the loop simply does not run.
  for (const QJsonValue& e : filter.toArray()) {
    const QJsonObject c = e.toObject();
    const QJsonValue value = c.value(QStringLiteral("value"));
    const QString join = c.value(QStringLiteral("join")).toString(QStringLiteral("and")).toLower();
    const int op = OperatorIndex(c.value(QStringLiteral("op")).toString());
    // Numbers are accepted as well as strings. With 15 digits 1234567 stays as it is, where the
    // default of six would give 1.23457e+06, and 0.1 does not show its binary remainder.
    const QString typed = value.isDouble() ? QString::number(value.toDouble(), 'g', 15) : value.toString();
    // The conversions above never fail but give empty values for wrong types, so this one test can
    // judge the entry afterwards.
    if (!e.isObject() || !c.value(QStringLiteral("field")).isString() || op < 0 || !(value.isString() || value.isDouble()) ||
        typed.trimmed().isEmpty() || (join != u"and" && join != u"or"))
      return Fail(error, QStringLiteral("each \"filter\" entry needs \"field\", \"op\" (one of =, <>, <, >, <=, >=, LIKE), "
                                        "a \"value\" that is not blank and \"join\" and or or"));
    s.Filter.push_back({join == u"or", c.value(QStringLiteral("field")).toString(), op, StoredFilterValue(typed)});
  }
  const QJsonValue sort = in.value(QStringLiteral("sort"));
  if (!sort.isUndefined() && !sort.isArray()) return Fail(error, QStringLiteral("\"sort\" must be a list"));
  for (const QJsonValue& e : sort.toArray()) {
    const QJsonObject o = e.toObject();
    if (!e.isObject() || !o.value(QStringLiteral("field")).isString() ||
        !(o.value(QStringLiteral("descending")).isUndefined() || o.value(QStringLiteral("descending")).isBool()))
      return Fail(error, QStringLiteral("each \"sort\" entry needs \"field\" and may have \"descending\": true"));
    // A missing descending reads as false, so the sort is ascending.
    s.Sort.push_back({o.value(QStringLiteral("field")).toString(), o.value(QStringLiteral("descending")).toBool()});
  }
  return true;
}

// A record number of the description: a whole number within lo..hi.
bool RecordNumberFromJson(const QJsonObject& in, double lo, double hi, int& out, QString* error) {
  const QJsonValue j = in.value(QStringLiteral("recordNumber"));
  if (j.isUndefined()) return true;
  QString why;
  // The bounds come from the caller: from 0 for a stored section, from 1 for a source that has
  // just been opened.
  const std::optional<QVariant> v = TakeFieldJson(TFieldType::I32, 0, lo, hi, "recordNumber", j, &why);
  if (!v) return Fail(error, why);
  out = v->toInt();
  return true;
}

bool StoredFromJson(TStoredDataSource& s, const QJsonObject& in, QString* error) {
  // Starts from defaults, so nothing of an earlier source is left when keys are missing.
  s = TStoredDataSource();
  const QJsonValue active = in.value(QStringLiteral("active"));
  if (!active.isUndefined() && !active.isBool()) return Fail(error, QStringLiteral("\"active\" must be true or false"));
  s.Active = active.toBool();
  // A missing active counts as false too, and the remaining keys are then not read at all. A
  // stored description therefore needs "active": true.
  if (!s.Active) return true;
  if (!RecordNumberFromJson(in, 0, std::numeric_limits<std::int32_t>::max(), s.RecordNumber, error)) return false;
  for (auto [key, target] : {std::pair{"query", &s.QueryText}, std::pair{"connection", &s.ConnectionString}}) {
    const QJsonValue j = in.value(QLatin1String(key));
    if (j.isUndefined()) continue;
    const auto bytes = LegacyBytesFromJson(j);
    if (!bytes) return Fail(error, QStringLiteral("\"%1\" must be a string").arg(QLatin1String(key)));
    *target = *bytes;
  }
  const QJsonValue settings = in.value(QStringLiteral("settings"));
  if (!settings.isUndefined()) {
    // The strict option reports a wrong character where the default would skip it. A value that is
    // not a string turns into empty text, which decodes without error, hence the separate isString
    // test below.
    const auto decoded =
        QByteArray::fromBase64Encoding(settings.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!settings.isString() || !decoded) return Fail(error, QStringLiteral("\"settings\" must be base64"));
    s.Settings = *decoded;
  }
  return true;
}

TReadableSource ReadableOf(const TStoredDataSource& s) {
  const TDataSourceSection section = TDataSourceSection::FromStored(s);
  return DescribeDataSource(section.ConnectionString, section.Settings);
}

// The readable keys given beside stored ones must say what the stored ones say: otherwise an
// edit of the readable form would be silently lost.
bool SameAsStored(const QJsonObject& in, const TStoredDataSource& stored, QString* error) {
  // The stored section is described by the same function that writes the output, so a description
  // written out and read back unchanged compares equal.
  const QJsonObject described = ReadableToJson(ReadableOf(stored));
  for (const char* key : kReadableKeys) {
    const QJsonValue given = in.value(QLatin1String(key));
    if (given.isUndefined()) continue;
    QJsonValue expected = described.value(QLatin1String(key));
    // Only one of table and sheet is written, depending on the kind; if the other was given, it is
    // compared with the one that was.
    if (expected.isUndefined() && (QLatin1String(key) == u"sheet" || QLatin1String(key) == u"table"))
      expected = described.value(QLatin1String(key) == u"sheet" ? QStringLiteral("table") : QStringLiteral("sheet"));
    if (given != expected)
      return Fail(error, QStringLiteral("\"%1\" does not match the stored settings; leave out query, connection and "
                                        "settings to build the data source from the readable keys")
                             .arg(QLatin1String(key)));
  }
  return true;
}

// Database fields made from the query take trimValue and format from the description's entry
// of the same fieldName.
bool TakeFieldFormats(TLabelDocument& d, const QJsonObject& description, QString* error) {
  // A missing level on the way gives an empty object or array, so a description without database
  // fields changes nothing.
  const QJsonArray given =
      description.value(QStringLiteral("variables")).toObject().value(QStringLiteral("databaseFields")).toArray();
  for (const QJsonValue& entry : given) {
    const QJsonObject o = entry.toObject();
    const QString name = o.value(QStringLiteral("fieldName")).toString();
    // Only these two come from the description; name and value come from the query.
    QJsonObject taken;
    for (const char* key : {"trimValue", "format"})
      if (o.contains(QLatin1String(key))) taken.insert(QLatin1String(key), o.value(QLatin1String(key)));
    // The names are compared without regard to case, and the loop does not stop at the first
    // match. An entry that matches no field of the query is passed over.
    for (TDatabaseFieldVar& field : d.Variables().DatabaseFields) {
      if (field.FieldName.compare(name, Qt::CaseInsensitive) != 0) continue;
      QString why;
      if (!FieldsFromJson(field, TDatabaseFieldVar::Fields(), taken, &why))
        return Fail(error, QStringLiteral("variables.databaseFields \"%1\": %2").arg(name, why));
    }
  }
  return true;
}

}  // namespace

QJsonObject DataSourceToJson(const TLabelDocument& d) {
  const TStoredDataSource& s = d.StoredDataSource();
  QJsonObject out{{QStringLiteral("active"), s.Active}};
  // An inactive source is written as "active": false alone, which StoredFromJson reads back to an
  // inactive one.
  if (!s.Active) return out;
  const QJsonObject readable = ReadableToJson(ReadableOf(s));
  for (auto it = readable.begin(); it != readable.end(); ++it) out.insert(it.key(), it.value());
  out.insert(QStringLiteral("recordNumber"), s.RecordNumber);
  out.insert(QStringLiteral("query"), LegacyBytesToJson(s.QueryText));
  out.insert(QStringLiteral("connection"), LegacyBytesToJson(s.ConnectionString));
  // The settings are raw bytes, which JSON text cannot hold directly, so they go out as base64.
  out.insert(QStringLiteral("settings"), QString::fromLatin1(s.Settings.toBase64()));
  return out;
}

bool DataSourceFromJson(TLabelDocument& d, const QJsonObject& description, const QString& baseDir, QString* error) {
  const QJsonValue member = description.value(QStringLiteral("dataSource"));
  // Without the member the document keeps the data source it has.
  if (member.isUndefined()) return true;
  const QJsonObject in = member.toObject();
  bool stored = false, readable = false;
  for (const char* key : kStoredKeys) stored |= in.contains(QLatin1String(key));
  for (const char* key : kReadableKeys) readable |= in.contains(QLatin1String(key));
  // A dataSource with neither kind of key, for instance only active, is also read as a stored
  // section. The readable keys are compared before the document is changed, so a mismatch leaves
  // it as it was.
  if (stored || !readable) {
    TStoredDataSource s;
    if (!StoredFromJson(s, in, error)) return false;
    if (readable && !SameAsStored(in, s, error)) return false;
    d.SetStoredDataSource(s);
    return true;
  }
  // The default of true lets a missing active pass; only an explicit false contradicts the
  // readable keys beside it.
  if (in.contains(QStringLiteral("active")) && !in.value(QStringLiteral("active")).toBool(true))
    return Fail(error, QStringLiteral("\"active\": false describes no data source; leave out the other keys"));
  TReadableSource source;
  if (!ReadableFromJson(in, source, error)) return false;
  TDataSourceResult result;
  QString why;
  if (!DialogResultOf(source, baseDir, &result, &why)) return Fail(error, why);
  // Applied as a confirmed dialog is: the source opened, one database field per query field.
  if (!ApplyDataSourceResult(d, result)) return Fail(error, QStringLiteral("the data source could not be opened"));
  // A source without records is kept, as the dialog keeps it; a record asked for must exist.
  if (in.contains(QStringLiteral("recordNumber"))) {
    int record = 0;
    // The upper bound is at least 1, so that the range stays valid for a source without records.
    // There recordNumber 1 passes this check and is refused by the next one, whose message names
    // the 0 records; with 5 records, 6 already fails here.
    if (!RecordNumberFromJson(in, 1, std::max(d.DataSource().RecordCount(), 1), record, error)) return false;
    if (record > d.DataSource().RecordCount())
      return Fail(error, QStringLiteral("\"recordNumber\" %1 is outside the %2 records").arg(record).arg(d.DataSource().RecordCount()));
    MoveToRecord(d, record);
  }
  // The label keeps the stored section; its objects show what a freshly read file shows (the
  // source opens again when the label is read), so that info and build of the result agree.
  d.DataSource().Disconnect();
  // Comes last because the fields it changes exist only after the source has been applied.
  return TakeFieldFormats(d, description, error);
}

}  // namespace stikora
