/*
 * Lists ODBC data sources and drivers by reading the ini files as text, and turns a chosen entry
 * into a connection string. The files are read anew on each call. One that cannot be opened counts
 * as empty, so a machine without ODBC set up gives empty lists and no error. User sources come
 * before system ones, and a name found in both files is listed twice.
 */
#include "database/OdbcSources.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <utility>

#include "database/ConnectionString.h"

namespace stikora {
namespace {

using TSection = std::vector<std::pair<QString, QString>>;
using TIni = std::vector<std::pair<QString, TSection>>;

// A plain INI reader: sections in file order, keys as written; comments start with ";" or "#".
TIni ReadIni(const QString& path) {
  TIni ini;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return ini;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      ini.emplace_back(line.mid(1, line.size() - 2).trimmed(), TSection());
    } else if (!ini.empty()) {
      // Only the first "=" splits, so "DBQ=a=b" gives the value "a=b". Lines without a key, and
      // those before the first section, are dropped.
      const qsizetype eq = line.indexOf(u'=');
      if (eq > 0) ini.back().second.emplace_back(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
  }
  return ini;
}

QString Value(const TSection& section, const char* key) {
  // The first of repeated keys wins. A missing key gives an empty string, which Collect turns into
  // 0 for DriverId.
  for (const auto& [k, v] : section)
    if (k.compare(QLatin1String(key), Qt::CaseInsensitive) == 0) return v;
  return {};
}

QString SystemIniFolder() {
  const QByteArray dir = qgetenv("ODBCSYSINI");
  return dir.isEmpty() ? QStringLiteral("/etc") : QString::fromLocal8Bit(dir);
}

QString UserOdbcIni() {
  const QByteArray file = qgetenv("ODBCINI");
  return file.isEmpty() ? QDir::homePath() + "/.odbc.ini" : QString::fromLocal8Bit(file);
}

// Rejects the reserved section names, which would otherwise be listed as sources.
bool IsDataSourceSection(const QString& name) {
  return name.compare(u"ODBC Data Sources", Qt::CaseInsensitive) != 0 && name.compare(u"ODBC", Qt::CaseInsensitive) != 0 &&
         name.compare(u"Default", Qt::CaseInsensitive) != 0;
}

void Collect(const QString& path, bool user, std::vector<TOdbcSource>* out) {
  for (const auto& [name, section] : ReadIni(path)) {
    if (!IsDataSourceSection(name)) continue;
    TOdbcSource s;
    s.Name = name;
    s.UserEntry = user;
    s.Driver = Value(section, "Driver");
    s.DriverId = Value(section, "DriverId").toInt();
    if (user) {
      s.Path = Value(section, "DBQ");
      if (s.Path.isEmpty()) s.Path = Value(section, "SourceDB");
    } else {
      // Unlike the key, the FIL value is compared with case: exactly "text;" takes the folder from
      // DefaultDir, anything else takes DBQ.
      s.Path = Value(section, "FIL") == u"text;" ? Value(section, "DefaultDir") : Value(section, "DBQ");
    }
    s.Server = Value(section, "Server");
    if (s.Server.isEmpty()) s.Server = Value(section, "Servername");
    s.Database = Value(section, "Database");
    out->push_back(s);
  }
}

}  // namespace

std::vector<TOdbcSource> ReadOdbcSources() {
  std::vector<TOdbcSource> sources;
  Collect(UserOdbcIni(), true, &sources);
  Collect(SystemIniFolder() + "/odbc.ini", false, &sources);
  return sources;
}

QStringList InstalledOdbcDrivers() {
  QStringList drivers;
  // The system file is read first here, and a driver named in both files appears twice.
  for (const QString& path : {SystemIniFolder() + "/odbcinst.ini", QDir::homePath() + "/.odbcinst.ini"})
    for (const auto& [name, section] : ReadIni(path))
      if (name.compare(u"ODBC", Qt::CaseInsensitive) != 0 && name.compare(u"ODBC Drivers", Qt::CaseInsensitive) != 0)
        drivers << name;
  return drivers;
}

QString OdbcSourceConnectionString(const TOdbcSource& source) {
  // An exact match, so an entry whose Driver is a library path goes by its DriverId, which is 0
  // unless the entry sets one.
  if (source.Driver == u"SQL Server") return BuildConnectionString(diSqlServer, source.Server, source.Database);
  return BuildConnectionString(source.DriverId, source.Name, source.Path);
}

}  // namespace stikora
