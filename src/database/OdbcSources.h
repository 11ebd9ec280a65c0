#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace stikora {

// An ODBC data source as the data source dialog lists it.
struct TOdbcSource {
  QString Name;
  QString Driver;
  int DriverId = 0;  // chooses the connection string form; 0 when the entry names none
  QString Path;      // the file or folder the entry points at, when it has one
  QString Server;
  QString Database;
  bool UserEntry = false;
};

// The data sources of the user's odbc.ini ($ODBCINI, else ~/.odbc.ini) and then the
// system's ($ODBCSYSINI/odbc.ini, else /etc/odbc.ini).
std::vector<TOdbcSource> ReadOdbcSources();

// Drivers named in the system's odbcinst.ini ($ODBCSYSINI/odbcinst.ini, else
// /etc/odbcinst.ini) and the user's ~/.odbcinst.ini.
QStringList InstalledOdbcDrivers();

// The connection string the dialog builds when a data source is chosen: SQL Server entries
// by server and database, all others by their driver identifier, name and path.
QString OdbcSourceConnectionString(const TOdbcSource& source);

}  // namespace stikora
