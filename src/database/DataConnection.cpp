/*
 * Opens the source a connection string names as a Qt SQL connection and reads tables, fields and
 * query results from it. Open maps the string and takes one of three ways: a SQLite file directly,
 * an ODBC source, or text and workbook files copied into an in-memory SQLite database, so that
 * later calls see SQL in every case. The object holds only the connection's name and its kind;
 * each method fetches the database by that name. Open must succeed before the reading methods give
 * anything, and Close or a new Open ends the connection.
 */
#include "database/DataConnection.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSet>
#include <QSqlRecord>

#include "base/Messages.h"
#include "database/OdbcSources.h"
#include "database/Statement.h"
#include "database/TableData.h"

namespace stikora {
namespace {

// A connection string value as ODBC quotes it when it holds a separator or braces.
QString OdbcValue(const QString& value) {
  // Plain values, the empty one included, pass unchanged. The value a;b becomes {a;b}, and p}q
  // becomes {p}}q}, since a closing brace inside must be doubled.
  if (!value.contains(u';') && !value.contains(u'{') && !value.contains(u'}') && !value.startsWith(u' ') &&
      !value.endsWith(u' '))
    return value;
  QString quoted = value;
  quoted.replace(QStringLiteral("}"), QStringLiteral("}}"));
  return u'{' + quoted + u'}';
}

// Qt keeps connections in one table by name, so every TDataConnection needs a name of its own; the
// atomic step keeps two objects from drawing the same number.
QAtomicInt gConnectionCounter;

QString MissingFile(const QString& path) {
  return Msg(QStringLiteral("common"), QStringLiteral("message29"), QStringLiteral("File not exist")) + "\n" + path;
}

bool IsInteger(int id) {
  return id == QMetaType::Int || id == QMetaType::UInt || id == QMetaType::LongLong || id == QMetaType::ULongLong ||
         id == QMetaType::Short || id == QMetaType::UShort;
}

bool IsDecimal(int id) { return id == QMetaType::Double || id == QMetaType::Float; }

QString TypeName(QMetaType type) {
  if (IsInteger(type.id())) return QStringLiteral("Integer");
  if (IsDecimal(type.id())) return QStringLiteral("Double");
  switch (type.id()) {
    case QMetaType::QString:
      return QStringLiteral("Text");
    case QMetaType::Bool:
      return QStringLiteral("Boolean");
    case QMetaType::QDate:
      return QStringLiteral("Date");
    case QMetaType::QTime:
      return QStringLiteral("Time");
    case QMetaType::QDateTime:
      return QStringLiteral("DateTime");
    case QMetaType::QByteArray:
      return QStringLiteral("Binary");
    default:
      // Types without a label of their own show Qt's type name, and an invalid type shows as
      // Variant.
      return type.isValid() ? QString::fromLatin1(type.name()) : QStringLiteral("Variant");
  }
}

QString FieldText(const QVariant& v) {
  // A null and an empty text both come out as an empty string, so the difference is lost in a
  // TRecordSet.
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
  return v.toString();
}

// A column's declared type: REAL when every cell holding something is a number, so that
// filters compare numbers as numbers; TEXT otherwise.
QString ColumnType(const TTableData& t, int column) {
  // Stays false when no cell holds anything, so an empty column becomes TEXT. Cells 1, "" and 2.5
  // give REAL, while a single "n/a" among them gives TEXT.
  bool any = false;
  for (const QVariantList& row : t.Rows) {
    const QVariant& v = row[column];
    // Blank cells say nothing about the type, so they neither force TEXT nor count as a number.
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) continue;
    if (v.typeId() == QMetaType::QString) return QStringLiteral("TEXT");
    any = true;
  }
  return any ? QStringLiteral("REAL") : QStringLiteral("TEXT");
}

// Loads the tables read from a data file into the in-memory database.
bool LoadTables(QSqlDatabase& db, const std::vector<TTableData>& tables, QString* error) {
  // A quote inside a name is doubled, so sheet, file and column names may hold any character: a"b
  // is written "a""b".
  const auto quote = [](const QString& n) { return u'"' + QString(n).replace(u'"', QStringLiteral("\"\"")) + u'"'; };
  QSqlQuery q(db);
  // One transaction spans all tables: the inserts need no commit of their own, and a failure in
  // any table rolls back those loaded before it.
  db.transaction();
  for (const TTableData& t : tables) {
    if (t.Columns.isEmpty()) continue;  // an empty sheet has no fields to offer
    QStringList columns, marks;
    for (int i = 0; i < t.Columns.size(); ++i) {
      columns << quote(t.Columns[i]) + u' ' + ColumnType(t, i);
      marks << QStringLiteral("?");
    }
    if (!q.exec("CREATE TABLE " + quote(t.Name) + " (" + columns.join(u',') + ")")) {
      *error = q.lastError().text();
      db.rollback();
      return false;
    }
    // Prepared once per table and run again for each row with new values. Cells are bound by
    // position, so each row needs one cell per column; ColumnType indexes the rows by column as
    // well.
    if (!q.prepare("INSERT INTO " + quote(t.Name) + " VALUES (" + marks.join(u',') + ")")) {
      *error = q.lastError().text();
      db.rollback();
      return false;
    }
    for (const QVariantList& row : t.Rows) {
      for (int i = 0; i < row.size(); ++i) q.bindValue(i, row[i]);
      if (!q.exec()) {
        *error = q.lastError().text();
        db.rollback();
        return false;
      }
    }
  }
  db.commit();
  return true;
}

}  // namespace

TDataConnection::TDataConnection() : name_(QStringLiteral("stikora-data-%1").arg(gConnectionCounter.fetchAndAddRelaxed(1))) {}

TDataConnection::~TDataConnection() {
  Close();
  QSqlDatabase::removeDatabase(name_);
}

// The kind is set only at the end of a successful Open, so a connection still being opened counts
// as closed. Passing false keeps Qt from opening the database as a side effect of asking.
bool TDataConnection::IsOpen() const {
  return kind_ != TSourceKind::Unknown && QSqlDatabase::database(name_, false).isOpen();
}

void TDataConnection::Close() {
  // With nothing registered, only the kind is reset, so Close may be called at any time and
  // repeatedly.
  if (QSqlDatabase::contains(name_)) {
    {
      // The handle lives in a block of its own because Qt wants no QSqlDatabase copy left when the
      // connection is removed; otherwise it warns that the connection is still in use.
      QSqlDatabase db = QSqlDatabase::database(name_, false);
      db.close();
    }
    QSqlDatabase::removeDatabase(name_);
  }
  kind_ = TSourceKind::Unknown;
}

bool TDataConnection::Open(const QString& connection, QString* error, const QString& user, const QString& password) {
  // Frees the name for addDatabase below. A failed Open therefore also ends the connection that
  // was there before. The error pointer must be valid, as it is written without a check.
  Close();
  TConnectionTarget target = MapConnectionString(connection);
  // A user given by the caller replaces both login parts of the string, even with an empty
  // password. A password given without a user is ignored.
  if (!user.isEmpty()) {
    target.User = user;
    target.Password = password;
  }
  if (target.Kind == TSourceKind::Unknown) {
    *error = target.Error;
    return false;
  }
  bool ok = false;
  switch (target.Kind) {
    case TSourceKind::Sqlite: {
      // SQLite would create a missing file on opening and show an empty database, so the file has
      // to exist first.
      if (!QFileInfo(target.Path).isFile()) {
        *error = MissingFile(target.Path);
        return false;
      }
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
      db.setDatabaseName(target.Path);
      ok = db.open();
      if (!ok) *error = db.lastError().text();
      break;
    }
    case TSourceKind::Odbc:
      ok = OpenOdbc(target, error);
      break;
    default:
      ok = OpenFileTables(target, error);
      break;
  }
  // The database handles of the branches above are gone by now, so Close can remove a connection
  // that was registered but failed to open or load.
  if (ok) {
    kind_ = target.Kind;
  } else {
    Close();
  }
  return ok;
}

bool TDataConnection::OpenFileTables(const TConnectionTarget& target, QString* error) {
  std::vector<TTableData> tables;
  bool read = false;
  // Only the workbook kinds are checked for an existing file here; for a folder, ReadTextFolder
  // has to report the failure.
  if (target.Kind == TSourceKind::TextFolder) {
    read = ReadTextFolder(target.Path, &tables, error);
  } else if (!QFileInfo(target.Path).isFile()) {
    *error = MissingFile(target.Path);
    return false;
  } else {
    read = target.Kind == TSourceKind::Xlsx ? ReadXlsx(target.Path, &tables, error) : ReadXls(target.Path, &tables, error);
  }
  if (!read) return false;
  // The copy lives as long as this connection. Later changes to the files show only after another
  // Open, and nothing run here reaches the files.
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
  db.setDatabaseName(QStringLiteral(":memory:"));
  if (!db.open()) {
    *error = db.lastError().text();
    return false;
  }
  return LoadTables(db, tables, error);
}

bool TDataConnection::OpenOdbc(const TConnectionTarget& target, QString* error) {
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) {
    *error = Msg(QStringLiteral("DataSourceFormInside"), QStringLiteral("message22"),
                 QStringLiteral("The ODBC driver %1 is not installed."))
                 .arg(QStringLiteral("QODBC"));
    return false;
  }
  // A driver named by the string must be installed; a path to a driver library is taken as is.
  if (!target.OdbcDriver.isEmpty() && !target.OdbcDriver.contains(u'/') &&
      !InstalledOdbcDrivers().contains(target.OdbcDriver, Qt::CaseInsensitive)) {
    *error = Msg(QStringLiteral("DataSourceFormInside"), QStringLiteral("message22"),
                 QStringLiteral("The ODBC driver %1 is not installed."))
                 .arg(target.OdbcDriver);
    return false;
  }
  // Used only when no driver is named, both for the check below and as the database name.
  const QString dsn = ConnectionValue(target.OdbcConnect, QStringLiteral("DSN"));
  if (target.OdbcDriver.isEmpty()) {
    bool known = false;
    // An undefined name is caught before connecting, so the user gets a message naming the data
    // source. Upper and lower case count as equal.
    for (const TOdbcSource& s : ReadOdbcSources()) known = known || s.Name.compare(dsn, Qt::CaseInsensitive) == 0;
    if (!known) {
      *error = Msg(QStringLiteral("DataSourceFormInside"), QStringLiteral("message23"),
                   QStringLiteral("The ODBC data source %1 is not defined."))
                   .arg(dsn);
      return false;
    }
  }
  // Registered only after the checks, so their early returns leave no connection behind.
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
  // The ODBC driver of Qt takes a data source by its bare name and a driver string as it is.
  db.setDatabaseName(target.OdbcDriver.isEmpty() ? dsn : target.OdbcConnect);
  // Qt appends the login as ";UID=...;PWD=..." as it is: a value with ";" or braces would
  // split the string, so such values go in braces as ODBC quotes them.
  const bool ok = target.User.isEmpty() ? db.open() : db.open(OdbcValue(target.User), OdbcValue(target.Password));
  if (!ok) *error = db.lastError().text();
  return ok;
}

QStringList TDataConnection::TableNames() const {
  if (!IsOpen()) return {};
  QStringList names = QSqlDatabase::database(name_, false).tables(QSql::Tables);
  // File sources are sorted without regard to case; an ODBC source keeps the order its driver
  // gives.
  if (kind_ != TSourceKind::Odbc) names.sort(Qt::CaseInsensitive);
  return names;
}

QString TDataConnection::Quote(const QString& name) const {
  // SQLite takes a double-quoted name it does not know as a string, and a bracketed name ends
  // at its first "]"; grave accents always make a name and double to stand for themselves.
  if (kind_ != TSourceKind::Odbc) return u'`' + QString(name).replace(u'`', QStringLiteral("``")) + u'`';
  QString q;
  {
    // The driver's own quote character, as it reports it.
    const QString probe = QSqlDatabase::database(name_, false).driver()->escapeIdentifier(QStringLiteral("x"),
                                                                                         QSqlDriver::FieldName);
    // The probe comes back as "x" with its quotes, three characters, and the first one is taken. A
    // driver that returns the bare x gives an empty quote, and names are then used as they are.
    q = probe.size() >= 3 ? probe.left(1) : QString();
  }
  if (q.isEmpty()) return name;
  QString inner = name;
  inner.replace(q, q + q);
  return q + inner + (q == u"[" ? QStringLiteral("]") : q);
}

std::vector<TFieldInfo> TDataConnection::Fields(const QString& table) const {
  std::vector<TFieldInfo> fields;
  if (!IsOpen()) return fields;
  // The record of an empty result gives the names and types in table order on every driver.
  QSqlQuery q(QSqlDatabase::database(name_, false));
  QSqlRecord record;
  if (q.exec("SELECT * FROM " + Quote(table) + " WHERE 1=0")) record = q.record();
  // When the select fails, the driver's own description of the table is used instead; if that is
  // empty too, the result is an empty list.
  if (record.isEmpty()) record = QSqlDatabase::database(name_, false).record(table);
  for (int i = 0; i < record.count(); ++i) {
    const QSqlField f = record.field(i);
    const int id = f.metaType().id();
    const bool numeric = IsInteger(id) || IsDecimal(id);
    // Drivers report an unknown length as a negative number, which becomes 0 here.
    fields.push_back({f.name(), TypeName(f.metaType()), std::max(0, static_cast<int>(f.length())), numeric});
  }
  return fields;
}

QVariantList TDataConnection::ConditionValues(const QString& table,
                                              const std::vector<TFilterCondition>& conditions) const {
  // Names are lowered here and in the lookup, so a condition finds its field in any case. The
  // fields are read from the database on every call.
  QSet<QString> numeric;
  for (const TFieldInfo& f : Fields(table))
    if (f.Numeric) numeric.insert(f.Name.toLower());
  return BoundValues(conditions, [&](const QString& field) { return numeric.contains(field.toLower()); });
}

bool TDataConnection::Run(const QString& statement, const QVariantList& values, TRecordSet* out, QString* error,
                          const TProgress& progress) const {
  if (!IsOpen()) {
    *error = Msg(QStringLiteral("DataSourceFormInside"), QStringLiteral("message25"),
                 QStringLiteral("No data source is connected."));
    return false;
  }
  QSqlQuery q(QSqlDatabase::database(name_, false));
  // Has to be set before the query runs. Rows are read once from first to last, so the driver need
  // not keep those already passed.
  q.setForwardOnly(true);
  // Quoting depends on the open source, grave accents for SQLite and the driver's own character
  // for ODBC, so the statement gets its final form only here.
  const QString text = WithDriverQuoting(statement, [this](const QString& n) { return Quote(n); });
  if (!q.prepare(text)) {
    *error = q.lastError().text();
    return false;
  }
  // Values are bound by position and must come in the order of the statement's placeholders.
  for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
  if (!q.exec()) {
    *error = q.lastError().text();
    return false;
  }
  // Rows collect in a local set that moves to the caller only after the last one, so a failed or
  // cancelled run leaves the caller's records untouched.
  TRecordSet rs;
  // Taken before the first row is fetched, so a result without rows still carries its field names.
  const QSqlRecord record = q.record();
  for (int i = 0; i < record.count(); ++i) rs.FieldNames << record.fieldName(i);
  while (q.next()) {
    QStringList row;
    row.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) row << FieldText(q.value(i));
    rs.Rows.push_back(std::move(row));
    // Called after every 1000th row with the count so far: 2500 rows give two calls, fewer than
    // 1000 none. Returning false cancels the read, and an empty callback lets it run through.
    if (progress && rs.Rows.size() % 1000 == 0 && !progress(static_cast<int>(rs.Rows.size()))) {
      *error = Msg(QStringLiteral("DataSourceFormInside"), QStringLiteral("message26"),
                   QStringLiteral("Reading the records was cancelled."));
      return false;
    }
  }
  *out = std::move(rs);
  return true;
}

}  // namespace stikora
