/*
 * Translates between a data source as a script writes it and the connection string, statement and
 * settings block that a label keeps. DescribeDataSource reads the stored form back without opening
 * the source. DialogResultOf goes the other way: PlaceOf works out the connection string, the
 * source is opened, the table and fields asked for are matched against what it holds, and the
 * generated statement is run as a check. Table and field names match in any case but are kept in
 * the source's spelling. The result is written only once every check has passed; before that, a
 * failure sets *error and returns false.
 */
#include "database/ReadableDataSource.h"

#include <QDir>
#include <QFileInfo>

#include "database/ConnectionString.h"
#include "database/DataConnection.h"
#include "database/OdbcSources.h"
#include "database/Statement.h"

namespace stikora {
namespace {

// Returns false in every case, so that a caller can set the reason and leave in one statement.
bool Fail(QString* error, const QString& text) {
  *error = text;
  return false;
}

bool IsWorkbook(const QString& kind) { return kind == u"xlsx" || kind == u"xls"; }

// Workbook sheets are tables named with a "$" after the sheet's name.
bool SameTable(const QString& table, const QString& asked) {
  // Asking for "Sheet1" finds "Sheet1" or "Sheet1$", but asking for "Sheet1$" does not find a
  // table named "Sheet1". This holds for every kind of source, not only workbooks.
  return table.compare(asked, Qt::CaseInsensitive) == 0 || table.compare(asked + u'$', Qt::CaseInsensitive) == 0;
}

QString Listed(const QStringList& names) { return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", ")); }

// The name as the source spells it, or empty when it has no such name (any case).
QString Spelled(const QStringList& names, const QString& asked) {
  for (const QString& n : names)
    if (n.compare(asked, Qt::CaseInsensitive) == 0) return n;
  return {};
}

// Where the source is and in which mode the dialog keeps it: the connection string the dialog
// builds on choosing the file or data source name, and the table a text file stands for.
struct TSourcePlace {
  QString Connection;
  // True goes with FilePath and false with SourceName; the other of the two stays empty.
  bool FileMode = true;
  QString FilePath;
  QString SourceName;
  QString FileTable;  // "csv" given a file: its table
};

bool PlaceOf(const TReadableSource& s, const QString& baseDir, TSourcePlace* place, QString* error) {
  const QString kind = s.Kind.toLower();
  if (kind == u"odbc") {
    if (s.Dsn.isEmpty()) return Fail(error, QStringLiteral("an odbc data source needs \"dsn\""));
    QStringList names;
    for (const TOdbcSource& o : ReadOdbcSources()) {
      names << o.Name;
      // Data source names are compared with case, unlike tables and fields. User entries are read
      // first, so they hide a system entry of the same name.
      if (o.Name == s.Dsn) {
        place->Connection = OdbcSourceConnectionString(o);
        place->FileMode = false;
        place->SourceName = o.Name;
        return true;
      }
    }
    return Fail(error, QStringLiteral("no ODBC data source \"%1\" in odbc.ini (there are: %2)").arg(s.Dsn, Listed(names)));
  }
  if (s.Path.isEmpty()) return Fail(error, QStringLiteral("a %1 data source needs \"path\"").arg(kind));
  // An absolute path passes through unchanged; baseDir counts only for relative ones, and the
  // current folder stands in when it is empty.
  const QFileInfo file(QDir(baseDir.isEmpty() ? QDir::currentPath() : baseDir).absoluteFilePath(s.Path));
  const QString path = file.absoluteFilePath();
  if (kind == u"csv" || kind == u"text") {
    // The data-link dialog's text folder: the folder is the source, each file a table.
    QString folder = path;
    if (file.isFile()) {
      folder = file.absolutePath();
      place->FileTable = file.fileName();
      // Only the last dot changes: "items.new.csv" becomes the table "items.new#csv". A name
      // without a dot stays as it is.
      if (const qsizetype dot = place->FileTable.lastIndexOf(u'.'); dot >= 0) place->FileTable[dot] = u'#';
    } else if (!file.isDir()) {
      return Fail(error, QStringLiteral("%1 does not exist").arg(path));
    }
    place->Connection = BuildConnectionString(diTextFolder, {}, folder);
    // Taken back out of the built string, so that the settings block and the connection string
    // name the folder in the same form.
    place->FilePath = LocalPath(DataSourceValue(place->Connection));
    return true;
  }
  // Comes before the kind is looked at, so an unknown kind with a missing file is reported as the
  // missing file.
  if (!file.isFile()) return Fail(error, QStringLiteral("%1 does not exist").arg(path));
  place->FilePath = path;
  if (IsWorkbook(kind))
    place->Connection = BuildConnectionString(diExcelFile, {}, path);
  else if (kind == u"sqlite")
    place->Connection = BuildConnectionString(diSqliteFile, {}, path);
  else if (kind == u"access")
    place->Connection = BuildConnectionString(diAccessFile, {}, path);
  else
    return Fail(error, QStringLiteral("unknown data source kind \"%1\" (%2)").arg(s.Kind, ReadableSourceKinds().join(u", ")));
  return true;
}

// A sort entry or condition must name a chosen field, as the dialog keeps no others.
bool ChosenField(QString& field, const QStringList& chosen, const char* what, QString* error) {
  // On success the field is rewritten in the chosen list's spelling, which then goes into both the
  // statement and the settings block.
  const QString spelled = Spelled(chosen, field);
  if (spelled.isEmpty())
    return Fail(error, QStringLiteral("the %1 field \"%2\" is not among the chosen fields (%3)")
                           .arg(QLatin1String(what), field, Listed(chosen)));
  field = spelled;
  return true;
}

}  // namespace

QStringList ReadableSourceKinds() {
  return {QStringLiteral("csv"), QStringLiteral("text"), QStringLiteral("xlsx"), QStringLiteral("xls"),
          QStringLiteral("sqlite"), QStringLiteral("access"), QStringLiteral("odbc")};
}

TReadableSource DescribeDataSource(const QString& connection, const QByteArray& settingsBlock) {
  TReadableSource s;
  TDataSourceSettings settings;
  // Without a readable block only the kind and the path or source name can be told, from the
  // connection string alone.
  const bool haveSettings = TDataSourceSettings::FromBytes(settingsBlock, &settings);
  const TConnectionTarget target = MapConnectionString(connection);
  // Jet strings map to the Odbc kind like data source names do, so the provider is what tells
  // "access" from "odbc".
  const bool jet = ConnectionValue(connection, QStringLiteral("Provider")).startsWith(u"Microsoft.Jet", Qt::CaseInsensitive);
  switch (target.Kind) {
    case TSourceKind::Sqlite: s.Kind = QStringLiteral("sqlite"); break;
    case TSourceKind::TextFolder: s.Kind = QStringLiteral("csv"); break;
    case TSourceKind::Xlsx: s.Kind = QStringLiteral("xlsx"); break;
    case TSourceKind::Xls: s.Kind = QStringLiteral("xls"); break;
    case TSourceKind::Odbc: s.Kind = jet ? QStringLiteral("access") : QStringLiteral("odbc"); break;
    case TSourceKind::Unknown:
      // The string says nothing here, but a block that is not in file mode and has a source name
      // still identifies an ODBC source.
      if (haveSettings && !settings.FileMode && !settings.SourceName.isEmpty()) s.Kind = QStringLiteral("odbc");
      break;
  }
  if (s.Kind == u"odbc") {
    // The block's own name or path is preferred; the connection string fills in when the block is
    // absent, in the other mode or, for a file, has an empty path.
    s.Dsn = haveSettings && !settings.FileMode ? settings.SourceName : DataSourceValue(connection);
  } else if (!s.Kind.isEmpty()) {
    s.Path = haveSettings && settings.FileMode && !settings.FilePath.isEmpty() ? settings.FilePath : target.Path;
  }
  if (!haveSettings) return s;
  s.Table = settings.TableNames.value(settings.SelectedTable);
  // "Sheet1$" reads back as "Sheet1"; SameTable accepts the short form when the source is built
  // again.
  if (IsWorkbook(s.Kind) && s.Table.endsWith(u'$')) s.Table.chop(1);
  for (int i = 0; i < settings.FieldNames.size(); ++i)
    if (i < static_cast<int>(settings.FieldSelected.size()) && settings.FieldSelected[i]) s.Fields << settings.FieldNames[i];
  s.Filter = settings.Conditions;
  s.Sort = settings.SortEntries;
  return s;
}

bool DialogResultOf(const TReadableSource& s, const QString& baseDir, TDataSourceResult* out, QString* error) {
  TSourcePlace place;
  if (!PlaceOf(s, baseDir, &place, error)) return false;
  TDataConnection connection;
  if (!connection.Open(place.Connection, error)) return false;

  const QStringList tables = connection.TableNames();
  QString asked = s.Table;
  // The path has already settled the table, so "table" may be left out or must agree: for
  // items.csv, "items#csv" passes and "other#csv" fails.
  if (!place.FileTable.isEmpty()) {
    if (!asked.isEmpty() && !SameTable(place.FileTable, asked))
      return Fail(error, QStringLiteral("\"table\" %1 is not the file's table %2").arg(asked, place.FileTable));
    asked = place.FileTable;
  }
  int selected = -1;
  // Leaving the table out works only when there is exactly one to take.
  if (asked.isEmpty()) {
    if (tables.size() != 1)
      return Fail(error, QStringLiteral("the source holds the tables %1: name one with \"table\"").arg(Listed(tables)));
    selected = 0;
  }
  // The test on selected stops at the first match, and skips the search when the only table was
  // taken above.
  for (int i = 0; selected < 0 && i < tables.size(); ++i)
    if (SameTable(tables[i], asked)) selected = i;
  if (selected < 0)
    return Fail(error, QStringLiteral("the source has no table \"%1\" (it has: %2)").arg(asked, Listed(tables)));
  // SelectedTable is an index into the name list, which is cut to kMaxNames below; a later table
  // would have an index with no name behind it.
  if (selected >= TDataSourceSettings::kMaxNames)
    return Fail(error, QStringLiteral("the table \"%1\" is not among the first %2 of the source, which is all a label keeps")
                           .arg(tables[selected])
                           .arg(TDataSourceSettings::kMaxNames));
  const QString table = tables[selected];

  QStringList all;
  for (const TFieldInfo& f : connection.Fields(table)) all << f.Name;
  if (all.isEmpty()) return Fail(error, QStringLiteral("the table \"%1\" has no fields").arg(table));
  QStringList chosen;
  for (const QString& f : s.Fields) {
    const QString spelled = Spelled(all, f);
    if (spelled.isEmpty())
      return Fail(error, QStringLiteral("the table \"%1\" has no field \"%2\" (it has: %3)").arg(table, f, Listed(all)));
    // Names that differ only in case end up as one: "id" and "ID" choose the same field once.
    if (!chosen.contains(spelled)) chosen << spelled;
  }
  if (chosen.isEmpty()) chosen = all;

  TDataSourceSettings settings;
  settings.Conditions = s.Filter;
  settings.SortEntries = s.Sort;
  // Works on the copies in settings, so the caller's conditions keep their own spelling. It has to
  // come before the statement and the block are made, as both use the corrected names.
  for (TFilterCondition& c : settings.Conditions) {
    if (!ChosenField(c.FieldName, chosen, "filter", error)) return false;
    if (c.OperatorIndex < 0 || c.OperatorIndex >= TFilterCondition::kOperatorCount)
      return Fail(error, QStringLiteral("a filter condition has no operator"));
  }
  for (TSortEntry& e : settings.SortEntries)
    if (!ChosenField(e.FieldName, chosen, "sort", error)) return false;
  settings.TableNames = tables.mid(0, TDataSourceSettings::kMaxNames);
  settings.SelectedTable = selected;
  settings.FieldNames = all;
  // One flag for each name in all, in table order. The order in which the script listed its fields
  // is not kept: "Name, Id" reads back as "Id, Name" if the table has Id first.
  for (const QString& f : all) settings.FieldSelected.push_back(chosen.contains(f));
  settings.FileMode = place.FileMode;
  settings.FilePath = place.FilePath;
  settings.SourceName = place.SourceName;
  // In ODBC mode the block identifies the source by SourceName alone; the result below carries the
  // connection string in both modes.
  settings.ConnectionString = place.FileMode ? place.Connection : QString();

  // The statement must open, as the dialog's OK asks.
  const QString statement = SelectStatement(all, table, settings.Conditions, settings.SortEntries);
  // Made from the same table and conditions as the statement, because the values bind to its
  // parameters in order.
  const QVariantList values = connection.ConditionValues(table, settings.Conditions);
  // The rows are thrown away; only whether the statement runs matters.
  TRecordSet probe;
  if (!connection.Run(statement, values, &probe, error)) return false;
  *out = {true, place.Connection, statement, values, settings.ToBytes()};
  return true;
}

}  // namespace stikora
