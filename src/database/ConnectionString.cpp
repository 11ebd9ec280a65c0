/*
 * Builds, takes apart and maps connection strings. Segments is the parser: it yields each key with
 * its unquoted value and raw position, and ConnectionPairs, ConnectionValue, ConnectionPassword
 * and WithoutPassword build on it. ConnectionUser, DataSourceValue and WithDataSourceValue search
 * the raw text instead, so they match case and ignore quoting. MapConnectionString uses both kinds
 * of reader, chooses by provider and fills the TConnectionTarget that TDataConnection::Open acts
 * on. Apart from WorkbookKind, which reads the first bytes of a file, the code works on text
 * alone.
 */
#include "database/ConnectionString.h"

#include <QFile>
#include <QFileInfo>

#include "base/Messages.h"

namespace stikora {
namespace {

// One "key=value" segment of a connection string with its positions, so that a value can be
// replaced without touching the rest of the string.
struct TSegment {
  QString Key;
  QString Value;  // unquoted
  // Position just after the "=", before any spaces or opening quote; ConnectionPassword relies on
  // this to match a segment with its own text search.
  qsizetype ValueStart = 0;
  qsizetype ValueEnd = 0;  // one past the raw value (quotes included)
};

// Splits at ";" outside double quotes and braces; a value in quotes may hold ";" and "" for a
// quote character.
std::vector<TSegment> Segments(const QString& s) {
  // For A="x;y";B=1 the first segment has Value x;y, ValueStart 2 and ValueEnd 7, so the ";"
  // inside the quotes does not split it; the second starts at 8.
  std::vector<TSegment> result;
  qsizetype i = 0;
  const qsizetype n = s.size();
  while (i < n) {
    const qsizetype keyStart = i;
    while (i < n && s[i] != u'=' && s[i] != u';') ++i;
    // The index rests on the ";" or at the end here. Stepping past it keeps the loop moving, also
    // for an empty segment such as the one in ";;".
    if (i >= n || s[i] == u';') {  // a segment without "=": skip it
      ++i;
      continue;
    }
    TSegment seg;
    seg.Key = s.mid(keyStart, i - keyStart).trimmed();
    ++i;  // "="
    seg.ValueStart = i;
    while (i < n && s[i] == u' ') ++i;
    if (i < n && (s[i] == u'"' || s[i] == u'\'')) {
      const QChar quote = s[i++];
      QString value;
      while (i < n) {
        if (s[i] == quote) {
          // A doubled quote stands for one quote character, so "a""b" gives a"b. A single one ends
          // the value; if none follows, the value runs to the end of the string.
          if (i + 1 < n && s[i + 1] == quote) {
            value += quote;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        value += s[i++];
      }
      // Text between the closing quote and the next ";" is left out of Value but still counts in
      // the raw span up to ValueEnd.
      seg.Value = value;
      while (i < n && s[i] != u';') ++i;
    } else if (i < n && s[i] == u'{') {
      // Braces stay in the value, unlike quotes, which is why callers use StripBraces where they
      // need the bare name. Without a closing brace the value takes the rest of the string.
      const qsizetype close = s.indexOf(u'}', i);
      i = close < 0 ? n : close + 1;
      seg.Value = s.mid(seg.ValueStart, i - seg.ValueStart).trimmed();
      while (i < n && s[i] != u';') ++i;
    } else {
      while (i < n && s[i] != u';') ++i;
      seg.Value = s.mid(seg.ValueStart, i - seg.ValueStart).trimmed();
    }
    seg.ValueEnd = i;
    result.push_back(seg);
    if (i < n) ++i;  // ";"
  }
  return result;
}

bool IsPasswordKey(const QString& key) {
  return key.compare(u"Password", Qt::CaseInsensitive) == 0 || key.compare(u"PWD", Qt::CaseInsensitive) == 0;
}

// Removes one outer pair, and only when both braces are there; other text comes back unchanged.
QString StripBraces(QString v) {
  if (v.startsWith(u'{') && v.endsWith(u'}')) v = v.mid(1, v.size() - 2);
  return v;
}

// Stripping first makes X and {X} both come out as {X}, never with doubled outer braces.
QString Braced(const QString& v) { return u'{' + StripBraces(v) + u'}'; }

// Text up to the next ";" from a position (or the end).
QString UpToSemicolon(const QString& s, qsizetype from) {
  // A length of -1 makes mid() run to the end, which covers a last value without a ";".
  const qsizetype end = s.indexOf(u';', from);
  return s.mid(from, end < 0 ? -1 : end - from);
}

// The leading bytes decide before the name does, so a workbook saved under the wrong extension
// still gets the right reader. If the file can't be opened or starts otherwise, the extension
// decides: a missing book.xls gives Xls, any name not ending in .xls gives Xlsx.
TSourceKind WorkbookKind(const QString& path) {
  QFile f(path);
  if (f.open(QIODevice::ReadOnly)) {
    const QByteArray head = f.read(8);
    if (head.startsWith("PK")) return TSourceKind::Xlsx;
    if (head.startsWith("\xD0\xCF\x11\xE0")) return TSourceKind::Xls;
  }
  return path.endsWith(u".xls", Qt::CaseInsensitive) ? TSourceKind::Xls : TSourceKind::Xlsx;
}

QString Unmapped(const QString& fallback, const QString& detail) {
  return Msg(QStringLiteral("DataSourceFormInside"), QStringLiteral("message20"), fallback).arg(detail);
}

}  // namespace

QString BuildConnectionString(int driverId, const QString& nameOrServer, const QString& pathOrDatabase) {
  switch (driverId) {
    case diAccessFile:
      return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + pathOrDatabase + ";User Id=admin;Password=;";
    case diTextFolder:
      // The extended properties hold a ";" themselves, so they are quoted to stay one segment when
      // the string is parsed again. The backslash added to the folder is dropped later by
      // LocalPath.
      return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + pathOrDatabase +
             "\\;Extended Properties=\"text;FMT=Delimited;\";";
    case diSqlServer:
      return "Provider=SQLOLEDB;Data Source=" + nameOrServer + ";Initial Catalog=" + pathOrDatabase +
             ";Userid=sa;Integrated Security=SSPI;";
    case diOdbcDirectory: {
      // The folder of the path, without its final separator.
      const qsizetype cut = std::max(pathOrDatabase.lastIndexOf(u'\\'), pathOrDatabase.lastIndexOf(u'/'));
      // A path without either separator gives an empty folder; C:\Data\a.dbf gives C:\Data.
      const QString dir = cut < 0 ? QString() : pathOrDatabase.left(cut);
      return "Driver=" + nameOrServer + ";Data ID=277;Dbq=" + dir + ";";
    }
    case diExcelFile:
      return "Provider=Microsoft.Jet.OLEDB.4.0;Password=\"\";User ID=Admin;Data Source=" + pathOrDatabase +
             ";Mode=Share Deny None;Extended Properties=\"Excel 8.0;HDR=Yes;\";";
    case diSqliteFile:
      return "Provider=SQLite;Data Source=" + pathOrDatabase + ";";
    default:
      return "Provider=MSDASQL.1;Persist Security Info=False;Data Source=" + nameOrServer + ";";
  }
}

QString ConnectionUser(const QString& connection) {
  static const QString kUser = QStringLiteral("User ID=");
  const qsizetype at = connection.indexOf(kUser);
  if (at < 0) return {};
  const qsizetype from = at + kUser.size();
  const qsizetype end = connection.indexOf(QStringLiteral(";Password"), from);
  // Without a ";Password" after the user the result is empty, and MapConnectionString then tries
  // UID.
  return end < 0 ? QString() : connection.mid(from, end - from);
}

QString ConnectionPassword(const QString& connection) {
  static const QString kPassword = QStringLiteral("Password=");
  const qsizetype at = connection.indexOf(kPassword);
  if (at < 0) return {};
  // The segment whose value begins where the search text ends supplies the unquoted value:
  // Password="a;b" gives a;b, not the text cut at the inner ";". The raw cut below serves a match
  // that is no segment of its own, such as one inside another quoted value.
  for (const TSegment& seg : Segments(connection))
    if (seg.ValueStart == at + kPassword.size()) return seg.Value;
  return UpToSemicolon(connection, at + kPassword.size());
}

QString WithoutPassword(const QString& connection) {
  QString result = connection;
  // The positions refer to the unchanged input. Only the raw value goes, quotes included, while
  // key and "=" stay: Password=abc;X=1 becomes Password=;X=1.
  const std::vector<TSegment> segs = Segments(connection);
  // Back to front, so that earlier positions stay valid.
  for (auto it = segs.rbegin(); it != segs.rend(); ++it)
    if (IsPasswordKey(it->Key) && !it->Value.isEmpty()) result.remove(it->ValueStart, it->ValueEnd - it->ValueStart);
  return result;
}

QString DataSourceValue(const QString& connection) {
  static const QString kDataSource = QStringLiteral("Data Source=");
  const qsizetype at = connection.indexOf(kDataSource);
  return at < 0 ? QString() : UpToSemicolon(connection, at + kDataSource.size());
}

QString WithDataSourceValue(const QString& connection, const QString& value) {
  static const QString kDataSource = QStringLiteral("Data Source=");
  const qsizetype at = connection.indexOf(kDataSource);
  if (at < 0) return connection;
  const qsizetype from = at + kDataSource.size();
  const qsizetype end = connection.indexOf(u';', from);
  QString result = connection;
  // Only the value is exchanged; the ";" and all that follows it stay, and without a ";" the value
  // is replaced up to the end.
  return result.replace(from, (end < 0 ? connection.size() : end) - from, value);
}

std::vector<std::pair<QString, QString>> ConnectionPairs(const QString& connection) {
  std::vector<std::pair<QString, QString>> pairs;
  for (const TSegment& seg : Segments(connection)) pairs.emplace_back(seg.Key, seg.Value);
  return pairs;
}

// The first matching key wins when one is repeated. A key that is absent and one with an empty
// value look the same to the caller.
QString ConnectionValue(const QString& connection, const QString& key) {
  for (const TSegment& seg : Segments(connection))
    if (seg.Key.compare(key, Qt::CaseInsensitive) == 0) return seg.Value;
  return {};
}

QString LocalPath(const QString& path) {
  QString p = path.trimmed();
  p.replace(u'\\', u'/');
  while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
  return p;
}

TConnectionTarget MapConnectionString(const QString& connection) {
  TConnectionTarget t;
  const QString provider = ConnectionValue(connection, QStringLiteral("Provider"));
  const QString dataSource = ConnectionValue(connection, QStringLiteral("Data Source"));
  t.User = ConnectionUser(connection);
  t.Password = ConnectionPassword(connection);
  // UID and PWD are taken as a pair: once UID supplies the user, PWD replaces the password found
  // before, even when it is empty.
  if (t.User.isEmpty()) {
    t.User = ConnectionValue(connection, QStringLiteral("UID"));
    if (!t.User.isEmpty()) t.Password = ConnectionValue(connection, QStringLiteral("PWD"));
  }

  // Comparing the start only lets a provider match with its version suffix, as in
  // Microsoft.Jet.OLEDB.4.0.
  const auto startsWith = [&](const char* p) { return provider.startsWith(QLatin1String(p), Qt::CaseInsensitive); };
  if (startsWith("Microsoft.Jet.OLEDB") || startsWith("Microsoft.ACE.OLEDB")) {
    if (dataSource.isEmpty()) {
      t.Error = Unmapped(QStringLiteral("The connection string names no %1."), QStringLiteral("Data Source"));
      return t;
    }
    t.Path = LocalPath(dataSource);
    // One provider serves three kinds of source, and only this value tells them apart; with
    // neither word in it the source is taken as an Access database.
    const QString extended = ConnectionValue(connection, QStringLiteral("Extended Properties")).toLower();
    if (extended.contains(u"text")) {
      t.Kind = TSourceKind::TextFolder;
    } else if (extended.contains(u"excel")) {
      t.Kind = WorkbookKind(t.Path);
    } else {
      // Access databases go through the mdbtools ODBC driver.
      t.Kind = TSourceKind::Odbc;
      t.OdbcDriver = QStringLiteral("MDBTools");
      t.OdbcConnect = "DRIVER={MDBTools};DBQ=" + t.Path + ";";
      t.User.clear();  // the Access file strings log in as "admin" without a password
      t.Password.clear();
    }
    return t;
  }
  if (provider.compare(u"SQLite", Qt::CaseInsensitive) == 0) {
    t.Kind = TSourceKind::Sqlite;
    // The path is not checked here; TDataConnection::Open reports one that is empty or names no
    // file.
    t.Path = LocalPath(dataSource);
    return t;
  }
  if (startsWith("SQLOLEDB") || startsWith("SQLNCLI") || startsWith("MSOLEDBSQL")) {
    // SQL Server through FreeTDS.
    t.Kind = TSourceKind::Odbc;
    // A filled OdbcDriver makes OpenOdbc check that the driver is installed and pass OdbcConnect
    // on whole. The login stays out of the string and travels in User and Password.
    t.OdbcDriver = QStringLiteral("FreeTDS");
    t.OdbcConnect = "DRIVER={FreeTDS};SERVER=" + dataSource + ";DATABASE=" +
                    ConnectionValue(connection, QStringLiteral("Initial Catalog")) + ";";
    return t;
  }
  // A string without a provider counts as ODBC. A Driver key is tried before a data source name,
  // so it wins when both are given.
  if (provider.isEmpty() || startsWith("MSDASQL")) {
    const QString driver = ConnectionValue(connection, QStringLiteral("Driver"));
    const QString dsn = !dataSource.isEmpty() ? dataSource : ConnectionValue(connection, QStringLiteral("DSN"));
    if (!driver.isEmpty()) {
      // A driver string: pass its own keys on, without the ones only the Windows layers read.
      t.Kind = TSourceKind::Odbc;
      // The bare name is what gets compared with the installed drivers, while the connect string
      // needs the braced form.
      t.OdbcDriver = StripBraces(driver);
      QString out = "DRIVER=" + Braced(driver) + ";";
      for (const auto& [key, value] : ConnectionPairs(connection)) {
        static const QStringList kSkipped = {QStringLiteral("Driver"), QStringLiteral("Provider"),
                                             QStringLiteral("Data ID"), QStringLiteral("Persist Security Info")};
        if (kSkipped.contains(key, Qt::CaseInsensitive)) continue;
        // Of the values passed on, only DBQ is rewritten as a local path: Driver={X};Data
        // ID=277;Dbq=C:\d; becomes DRIVER={X};Dbq=C:/d;.
        out += key + "=" + (key.compare(u"DBQ", Qt::CaseInsensitive) == 0 ? LocalPath(value) : value) + ";";
      }
      t.OdbcConnect = out;
      return t;
    }
    if (!dsn.isEmpty()) {
      t.Kind = TSourceKind::Odbc;
      // OdbcDriver stays empty, which tells OpenOdbc that this is a data source name and not a
      // driver string.
      t.OdbcConnect = "DSN=" + dsn + ";";
      return t;
    }
    t.Error = Unmapped(QStringLiteral("The connection string names no %1."), QStringLiteral("Data Source"));
    return t;
  }
  t.Error = Msg(QStringLiteral("DataSourceFormInside"), QStringLiteral("message21"),
                QStringLiteral("The provider %1 is not available on this system."))
                .arg(provider);
  return t;
}

}  // namespace stikora
