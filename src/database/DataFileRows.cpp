/*
 * Picks a reader by a data file's first bytes and lays one cursor of usable rows over whatever it
 * reads. The reader sets the field names and supplies Rewind and ReadRow; the base class does the
 * rest. Scan comes first: it reads every row once, counts the usable ones and notes the raw
 * indexes of the bad ones. First and Next then read the source again and skip the noted indexes,
 * so both passes must meet the rows in the same order.
 */
#include "database/DataFileRows.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "base/Messages.h"
#include "database/TableData.h"

namespace stikora {
namespace {

QString CellText(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
  return v.toString();
}

enum class TFileKind { Delimited, Xlsx, Xls, Sqlite };

// Goes by content, not by the extension. A file that cannot be opened leaves head empty and falls
// through to Delimited, whose reader then reports the failure.
TFileKind KindOf(const QString& path) {
  QFile f(path);
  QByteArray head;
  if (f.open(QIODevice::ReadOnly)) head = f.read(16);
  // The mark is 16 bytes, 15 characters and a NUL, which is why 16 are read above.
  if (head.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return TFileKind::Sqlite;
  if (head.startsWith("PK")) return TFileKind::Xlsx;
  if (head.startsWith("\xD0\xCF\x11\xE0")) return TFileKind::Xls;
  return TFileKind::Delimited;
}

QString TableChoice(const QString& path, const QStringList& tables) {
  return QStringLiteral("%1 holds the tables %2: name one with --table").arg(path, tables.join(QStringLiteral(", ")));
}

// A sheet of a workbook, read whole.
class TTableRows final : public TDataFileRows {
 public:
  TTableRows(const QString& path, TTableData table) : TDataFileRows(path), table_(std::move(table)) {
    SetFieldNames(table_.Columns);
  }

 protected:
  bool Rewind(QString*) override {
    at_ = 0;
    return true;
  }
  bool ReadRow(TRawRow& row) override {
    if (at_ >= table_.Rows.size()) return false;
    // Scan and NextUsable pass the same row again and again, so cells and a Bad reason left from
    // the previous one must go first.
    row = {};
    for (const QVariant& v : table_.Rows[at_]) row.Cells << CellText(v);
    // The sheet's own row number: the header is row 1.
    row.Line = static_cast<qint64>(at_) + 2;
    ++at_;
    CheckWidth(row);
    return true;
  }

 private:
  TTableData table_;
  size_t at_ = 0;
};

// Numbers the connections: Qt finds them by name, and adding a name already in use would replace
// the other reader's connection.
QAtomicInt gSqliteConnections;

// A table of a SQLite file, read forward a row at a time.
class TSqliteRows final : public TDataFileRows {
 public:
  explicit TSqliteRows(const QString& path)
      : TDataFileRows(path), name_(QStringLiteral("stikora-rows-%1").arg(gSqliteConnections.fetchAndAddRelaxed(1))) {}
  // The order matters: the query goes first, then the connection is closed through a temporary
  // handle that dies with its block. Qt expects no query or handle to be left when removeDatabase
  // runs.
  ~TSqliteRows() override {
    query_.reset();
    { QSqlDatabase::database(name_, false).close(); }
    QSqlDatabase::removeDatabase(name_);
  }

  // Connects and settles the table and its field names, but reads no rows; the statement first
  // runs in Rewind. error must not be null here.
  bool Open(const QString& table, QString* error) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(Path());
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) return *error = UnreadableFile(Path(), db.lastError().text()), false;
    const QStringList tables = db.tables(QSql::Tables) + db.tables(QSql::Views);
    if (tables.isEmpty()) return *error = UnreadableFile(Path(), QStringLiteral("it holds no table")), false;
    if (table.isEmpty() && tables.size() > 1) return *error = TableChoice(Path(), tables), false;
    // With no name given there is exactly one table at this point. With a name, table_ stays empty
    // until the loop finds a match, so empty afterwards means not found.
    table_ = table.isEmpty() ? tables.front() : QString();
    for (const QString& t : tables)
      if (!table.isEmpty() && t.compare(table, Qt::CaseInsensitive) == 0) table_ = t;
    if (table_.isEmpty())
      return *error = QStringLiteral("%1 has no table %2; it has %3").arg(Path(), table, tables.join(QStringLiteral(", "))),
             false;
    const QSqlRecord record = db.record(table_);
    QStringList names;
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
    SetFieldNames(names);
    return true;
  }

 protected:
  bool Rewind(QString* error) override {
    query_ = std::make_unique<QSqlQuery>(QSqlDatabase::database(name_, false));
    // Forward-only spares Qt from caching the rows passed, but the query cannot go back, so each
    // Rewind builds and runs a new one.
    query_->setForwardOnly(true);
    // The name is one of the file's own tables, quoted: nothing from outside reaches the SQL.
    const QString quoted = u'"' + QString(table_).replace(u'"', QStringLiteral("\"\"")) + u'"';
    if (!query_->exec(QStringLiteral("SELECT * FROM ") + quoted)) {
      if (error) *error = UnreadableFile(Path(), query_->lastError().text());
      return false;
    }
    return true;
  }
  // Leaves Line at 0 and Bad empty: the table has no lines, and each row gets exactly one cell per
  // field name, so no width check is needed.
  bool ReadRow(TRawRow& row) override {
    if (!query_ || !query_->next()) return false;
    row = {};
    const int n = static_cast<int>(FieldNames().size());
    for (int i = 0; i < n; ++i) row.Cells << CellText(query_->value(i));
    return true;
  }

 private:
  QString name_;
  QString table_;
  std::unique_ptr<QSqlQuery> query_;
};

std::unique_ptr<TDataFileRows> OpenWorkbook(const QString& path, TFileKind kind, const QString& table, QString* error) {
  std::vector<TTableData> sheets;
  if (!(kind == TFileKind::Xlsx ? ReadXlsx(path, &sheets, error) : ReadXls(path, &sheets, error))) return nullptr;
  // Done before the choice, so the default is the first sheet that has columns, and naming a sheet
  // without them reports it as not found.
  std::erase_if(sheets, [](const TTableData& t) { return t.Columns.isEmpty(); });
  if (sheets.empty()) return *error = UnreadableFile(path, QStringLiteral("it holds no sheet with a header row")), nullptr;
  // A sheet's table is named with a "$" after it; either name chooses it.
  const auto sheetName = [](const TTableData& t) { return t.Name.endsWith(u'$') ? t.Name.chopped(1) : t.Name; };
  auto chosen = sheets.begin();
  if (!table.isEmpty()) {
    // For a sheet stored as "Prices$", both "prices" and "PRICES$" match.
    chosen = std::find_if(sheets.begin(), sheets.end(), [&](const TTableData& t) {
      return t.Name.compare(table, Qt::CaseInsensitive) == 0 || sheetName(t).compare(table, Qt::CaseInsensitive) == 0;
    });
    if (chosen == sheets.end()) {
      QStringList names;
      for (const TTableData& t : sheets) names << sheetName(t);
      *error = QStringLiteral("%1 has no sheet %2; it has %3").arg(path, table, names.join(QStringLiteral(", ")));
      return nullptr;
    }
  }
  return std::make_unique<TTableRows>(path, std::move(*chosen));
}

}  // namespace

TDataFileRows::~TDataFileRows() = default;

// Hands out a reader that knows its field names but has no current row yet: Eof is true until Scan
// or First has run.
std::unique_ptr<TDataFileRows> TDataFileRows::Open(const QString& path, const QString& table, QString* error) {
  if (!QFileInfo(path).isFile()) {
    *error = Msg(QStringLiteral("common"), QStringLiteral("message29"), QStringLiteral("File not exist")) + "\n" + path;
    return nullptr;
  }
  const TFileKind kind = KindOf(path);
  if (kind == TFileKind::Sqlite) {
    auto rows = std::make_unique<TSqliteRows>(path);
    if (!rows->Open(table, error)) return nullptr;
    return rows;
  }
  if (kind != TFileKind::Delimited) return OpenWorkbook(path, kind, table, error);
  if (!table.isEmpty()) {
    *error = QStringLiteral("%1 is a text file with one table: --table is for workbooks and SQLite files").arg(path);
    return nullptr;
  }
  return OpenDelimitedRows(path, error);
}

// When names repeat, the leftmost column wins.
int TDataFileRows::FieldIndex(const QString& name) const {
  for (int i = 0; i < fields_.size(); ++i)
    if (fields_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

namespace {

QString Cells(qsizetype n) { return n == 1 ? QStringLiteral("1 cell") : QStringLiteral("%1 cells").arg(n); }

}  // namespace

void TDataFileRows::CheckWidth(TRawRow& row) const {
  // Keeps the first reason found. An overlong text record arrives with its cells removed and would
  // otherwise be reported as too narrow.
  if (!row.Bad.isEmpty()) return;
  const qsizetype n = fields_.size();
  const QString mismatch = QStringLiteral("it has %1 where the header has %2").arg(Cells(row.Cells.size()), Cells(n));
  // With three header fields, "a,b" is bad, "a,b,c," is cut to three cells and "a,b,c,d" is bad.
  if (row.Cells.size() < n) {
    row.Bad = mismatch;
    return;
  }
  for (qsizetype i = n; i < row.Cells.size(); ++i)
    if (!row.Cells[i].trimmed().isEmpty()) {
      row.Bad = mismatch;
      return;
    }
  // Empty cells past the header (a trailing separator) carry nothing.
  row.Cells.resize(n);
}

// Starts afresh on each call, so it may be repeated. When it is stopped early, the count and the
// bad rows cover only the part read and the cursor is not moved.
bool TDataFileRows::Scan(const std::function<bool(const TBadRow&)>& onBadRow, QString* error) {
  badRows_.clear();
  count_ = 0;
  if (!Rewind(error)) return false;
  TRawRow row;
  for (qint64 index = 0; ReadRow(row); ++index) {
    if (row.Bad.isEmpty()) {
      ++count_;
      continue;
    }
    if (!onBadRow({index + 1, row.Line, row.Bad})) {
      // An empty message tells a stop by the caller from a file that could not be read.
      if (error) error->clear();
      return false;
    }
    // Raw indexes are 0-based and pushed in ascending order, which NextUsable relies on; the row
    // number reported above is one higher.
    badRows_.push_back(index);
  }
  First();
  return true;
}

// Compares each raw index with just the next bad one. With badRows_ {1}, raw row 0 is taken, 1 is
// skipped and 2 becomes usable row 2.
bool TDataFileRows::NextUsable() {
  TRawRow row;
  while (ReadRow(row)) {
    const qint64 index = rawIndex_++;
    if (nextBad_ < badRows_.size() && badRows_[nextBad_] == index) {
      ++nextBad_;
      continue;
    }
    // Assigned only when a usable row is found, so the last row's cells survive reaching the end.
    cells_ = std::move(row.Cells);
    return true;
  }
  return false;
}

void TDataFileRows::First() {
  rawIndex_ = 0;
  nextBad_ = 0;
  number_ = 0;
  cells_.clear();
  // Passes no error, so every Rewind must accept null; a failed rewind looks like a file without
  // usable rows, with RowNumber at 0.
  eof_ = !Rewind(nullptr) || !NextUsable();
  if (!eof_) number_ = 1;
}

void TDataFileRows::Next() {
  if (eof_) return;
  if (NextUsable())
    ++number_;
  else
    eof_ = true;
}

}  // namespace stikora
