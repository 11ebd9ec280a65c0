/*
 * Writes one in-memory table model out as .xlsx, .xls, SQLite or CSV data, and runs a throwaway
 * PostgreSQL server for tests. Failures come back as false with a text in *error, which success
 * leaves untouched. The .xls writer and the server methods work through child processes started by
 * Run; the server's own tools first pass through RunServerTool, which picks the account. Start has
 * to succeed before Sql or RequirePassword, since they rely on the port and data folder it sets
 * up.
 */
#include "Fixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QUuid>
#include <pwd.h>
#include <unistd.h>
#include <xlsxwriter.h>

namespace stikora::test {
namespace {

const QString kPgBin = QStringLiteral("/usr/lib/postgresql/15/bin/");

// A program that cannot start, runs past the timeout, crashes or exits non-zero counts as failed.
// Merged channels bring stderr into readAll(), so *error carries the tool's own complaint.
bool Run(const QString& program, const QStringList& args, QString* error, int timeoutMs = 60000) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    *error = program + " " + args.join(' ') + ": " + QString::fromLocal8Bit(p.readAll()) + p.errorString();
    return false;
  }
  return true;
}

// The server refuses to run as root: run its tools as "postgres" then.
QStringList AsServerUser(const QString& program, const QStringList& args) {
  if (geteuid() != 0) return QStringList{program} + args;
  // The "--" ends runuser's own options; without it, an argument such as -D, meant for initdb,
  // could be read by runuser.
  return QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args;
}

bool RunServerTool(const QString& tool, const QStringList& args, QString* error) {
  const QStringList full = AsServerUser(kPgBin + tool, args);
  if (geteuid() != 0) return Run(full.front(), full.mid(1), error);
  return Run(QStringLiteral("runuser"), full, error);
}

int FreePort() {
  QTcpServer s;
  // Port 0 lets the system choose. The listener closes when s goes out of scope, which frees the
  // port for PostgreSQL.
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

QString PerlString(const QString& s) {
  QString out = s;
  // Backslashes go first: the other way round, the one added before a quote would be doubled and
  // the quote would end the literal. O'Brien becomes 'O\'Brien'.
  out.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
  return u'\'' + out + u'\'';
}

// Date, date-time and time cells are written with these number formats.
const char* DateFormat(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QDate: return "yyyy-mm-dd";
    case QMetaType::QDateTime: return "yyyy-mm-dd hh:mm:ss";
    case QMetaType::QTime: return "hh:mm";
    default: return nullptr;
  }
}

QDateTime DateTimeOf(const QVariant& v) {
  if (v.typeId() == QMetaType::QTime) return QDateTime(QDate(1899, 12, 31), v.toTime());
  return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

}  // namespace

TSheet ItemsSheet(const QString& name) {
  return {name,
          {{"Name", "Code", "Qty"},
           {"Apple", "A-1", 12},
           {"Pear", "P-2", 5},
           {"O'Brien \"x\"", "Q-3", 1.5},
           {"Plum", "007", 30}}};
}

bool WriteXlsx(const QString& path, const std::vector<TSheet>& sheets, QString* error) {
  lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
  if (!wb) {
    *error = "cannot create " + path;
    return false;
  }
  for (const TSheet& sheet : sheets) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.name.toUtf8().constData());
    for (size_t r = 0; r < sheet.rows.size(); ++r)
      for (int c = 0; c < sheet.rows[r].size(); ++c) {
        const QVariant& v = sheet.rows[r][c];
        if (v.isNull()) continue;
        if (const char* format = DateFormat(v)) {
          lxw_format* f = workbook_add_format(wb);
          format_set_num_format(f, format);
          const QDateTime t = DateTimeOf(v);
          // A time alone is the fraction of a day with no date part.
          lxw_datetime when = {v.typeId() == QMetaType::QTime ? 0 : t.date().year(),
                               v.typeId() == QMetaType::QTime ? 0 : t.date().month(),
                               v.typeId() == QMetaType::QTime ? 0 : t.date().day(),
                               t.time().hour(), t.time().minute(), static_cast<double>(t.time().second())};
          worksheet_write_datetime(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), &when, f);
        } else if (v.typeId() == QMetaType::QString)
          worksheet_write_string(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), v.toString().toUtf8().constData(), nullptr);
        else
          worksheet_write_number(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), v.toDouble(), nullptr);
      }
  }
  // libxlsxwriter puts the file together only here, so an unwritable path shows up now and not at
  // workbook_new. The call also frees the workbook, on failure too.
  if (workbook_close(wb) != LXW_NO_ERROR) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

// Builds a Perl program with one statement per cell and passes it as a single -e argument, so no
// shell quoting is involved. Linux caps one argument at 128 KiB, which limits this to small
// tables. Each "or die" becomes a non-zero exit that Run reports.
bool WriteXls(const QString& path, const std::vector<TSheet>& sheets, QString* error) {
  QString script = "use strict; use Spreadsheet::WriteExcel; my $wb = Spreadsheet::WriteExcel->new(" +
                   PerlString(path) + ") or die; my $ws;\n";
  for (const TSheet& sheet : sheets) {
    script += "$ws = $wb->add_worksheet(" + PerlString(sheet.name) + ");\n";
    for (size_t r = 0; r < sheet.rows.size(); ++r)
      for (int c = 0; c < sheet.rows[r].size(); ++c) {
        const QVariant& v = sheet.rows[r][c];
        if (v.isNull()) continue;
        if (const char* format = DateFormat(v)) {
          const QDateTime t = DateTimeOf(v);
          // A leading T without a date means a time alone: 08:30 becomes T08:30:00, while the date
          // 2024-03-05 becomes 2024-03-05T00:00:00.
          const QString when = v.typeId() == QMetaType::QTime ? t.toString(QStringLiteral("'T'HH:mm:ss"))
                                                              : t.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
          script += QStringLiteral("$ws->write_date_time(%1, %2, '%3', $wb->add_format(num_format => '%4'));\n")
                        .arg(r)
                        .arg(c)
                        .arg(when, QString::fromLatin1(format));
          continue;
        }
        // Cell text is substituted last, so a %1 inside it is not taken for a placeholder by a
        // later arg(). Naming write_string keeps "007" as text; the module's general write would
        // store a number.
        script += QStringLiteral("$ws->%1(%2, %3, %4);\n")
                      .arg(v.typeId() == QMetaType::QString ? "write_string" : "write_number")
                      .arg(r)
                      .arg(c)
                      .arg(v.typeId() == QMetaType::QString ? PerlString(v.toString()) : v.toString());
      }
  }
  script += "$wb->close() or die;\n";
  return Run(QStringLiteral("perl"), {QStringLiteral("-CSA"), QStringLiteral("-e"), script}, error);
}

bool WriteSqlite(const QString& path, const std::vector<TSheet>& tables, QString* error) {
  // The unique name keeps this apart from other connections of the process. db and q live in the
  // inner block because removeDatabase needs all users of the connection gone first.
  const QString name = QUuid::createUuid().toString();
  bool ok = true;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    ok = db.open();
    QSqlQuery q(db);
    for (const TSheet& t : tables) {
      if (!ok) break;
      // Declared types as a designer of such a file gives them: numbers or text.
      QStringList columns, marks;
      for (int c = 0; c < t.rows.front().size(); ++c) {
        bool text = false;
        // One string among the data rows makes the column TEXT; under NUMERIC, SQLite would turn
        // "007" into 7. Rows are indexed by header column, so each needs at least as many cells as
        // the header.
        for (size_t r = 1; r < t.rows.size(); ++r) text = text || t.rows[r][c].typeId() == QMetaType::QString;
        columns << '"' + t.rows.front()[c].toString() + "\" " + (text ? "TEXT" : "NUMERIC");
        marks << "?";
      }
      ok = q.exec("CREATE TABLE \"" + t.name + "\" (" + columns.join(',') + ")") &&
           q.prepare("INSERT INTO \"" + t.name + "\" VALUES (" + marks.join(',') + ")");
      for (size_t r = 1; ok && r < t.rows.size(); ++r) {
        for (int c = 0; c < t.rows[r].size(); ++c) q.bindValue(c, t.rows[r][c]);
        ok = q.exec();
      }
    }
    if (!ok) *error = q.lastError().text() + db.lastError().text();
  }
  QSqlDatabase::removeDatabase(name);
  return ok;
}

bool WriteCsv(const QString& path, const TSheet& sheet, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) {
    *error = f.errorString();
    return false;
  }
  for (const QVariantList& row : sheet.rows) {
    QStringList cells;
    for (const QVariant& v : row) {
      QString s = v.toString();
      // Inner quotes are doubled and the field is wrapped: O'Brien "x" is written as "O'Brien
      // ""x""".
      if (s.contains(u',') || s.contains(u'"') || s.contains(u'\n')) s = '"' + s.replace("\"", "\"\"") + '"';
      cells << s;
    }
    f.write((cells.join(',') + "\r\n").toUtf8());
  }
  return true;
}

TPostgresServer::TPostgresServer() {
  dir_ = QDir::temp().filePath("stikora-pg-" + QUuid::createUuid().toString(QUuid::Id128));
}

TPostgresServer::~TPostgresServer() {
  Stop();
  QDir(dir_).removeRecursively();
}

QString TPostgresServer::OdbcIni() const { return dir_ + "/odbc.ini"; }

// Works once per object: initdb refuses a data folder that already has content, and Stop leaves
// that folder in place.
bool TPostgresServer::Start(QString* error) {
  QDir().mkpath(dir_);
  if (geteuid() == 0) {
    const passwd* pw = getpwnam("postgres");
    if (!pw || chown(QFile::encodeName(dir_).constData(), pw->pw_uid, pw->pw_gid) != 0) {
      *error = "no postgres user";
      return false;
    }
  }
  port_ = FreePort();
  if (!RunServerTool("initdb", {"-D", dir_ + "/data", "-A", "trust", "-U", "test"}, error)) return false;
  // -w waits until the server accepts connections, so Sql can follow at once. -k puts the socket
  // in the private folder, which the server's account can write to.
  if (!RunServerTool("pg_ctl", {"-D", dir_ + "/data", "-o",
                                QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1").arg(port_).arg(dir_), "-l",
                                dir_ + "/log", "-w", "start"},
                     error))
    return false;
  // Set before the ini is written, so the destructor still stops the server if that fails.
  running_ = true;
  QFile ini(OdbcIni());
  if (!ini.open(QIODevice::WriteOnly)) {
    *error = ini.errorString();
    return false;
  }
  ini.write(QStringLiteral("[StikoraPg]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\nServername=127.0.0.1\n"
                           "Port=%1\nDatabase=postgres\nUsername=test\n")
                .arg(port_)
                .toUtf8());
  return true;
}

void TPostgresServer::Stop() {
  if (!running_) return;
  QString ignored;
  RunServerTool("pg_ctl", {"-D", dir_ + "/data", "stop", "-m", "fast"}, &ignored);
  running_ = false;
}

bool TPostgresServer::RequirePassword(const QString& role, QString* error) {
  QFile hba(dir_ + "/data/pg_hba.conf");
  if (!hba.open(QIODevice::ReadOnly)) return *error = hba.errorString(), false;
  const QByteArray rest = hba.readAll();
  hba.close();
  // The first matching line decides, so the password rule goes in front.
  if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)) return *error = hba.errorString(), false;
  hba.write("host all " + role.toUtf8() + " 127.0.0.1/32 scram-sha-256\n" + rest);
  hba.close();
  // Sql logs in as test without a password, so role must not be test: the new rule would shut
  // these helpers out.
  return RunServerTool("pg_ctl", {"-D", dir_ + "/data", "reload"}, error) && Sql("SELECT pg_reload_conf()", error);
}

bool TPostgresServer::Sql(const QString& sql, QString* error) const {
  // Several statements in one -c string run as one transaction, unless they contain their own
  // BEGIN or COMMIT, so a failing one undoes those before it.
  return Run(QStringLiteral("psql"), {"-h", "127.0.0.1", "-p", QString::number(port_), "-U", "test", "-d", "postgres",
                                      "-v", "ON_ERROR_STOP=1", "-c", sql},
             error);
}

}  // namespace stikora::test
