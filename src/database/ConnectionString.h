#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace stikora {

// Connection strings are kept in the form label files carry (OLE DB provider strings, ODBC
// driver strings), so that labels written by the Windows edition open here. This file builds
// them, reads the parts the program needs and maps them to the drivers that exist on this
// system.

// Driver identifiers that choose the form of a built connection string.
enum TDriverId : int {
  diAccessFile = 25,
  diTextFolder = 27,
  diSqlServer = 111,
  diOdbcDirectory = 277,
  diExcelFile = 790,
  // Not an ODBC identifier: the embedded SQLite file form of this edition.
  diSqliteFile = -1,
};

// The connection string for a driver identifier, a data source name (or server) and a path
// (or database name). Any identifier not listed above builds an ODBC data source string.
QString BuildConnectionString(int driverId, const QString& nameOrServer, const QString& pathOrDatabase);

// The login parts of a string. The user is the text between the first "User ID=" and the
// first ";Password" after it (case-sensitive, so the built-in strings carry no user); the
// password is the value after the first "Password=" up to the next ";".
QString ConnectionUser(const QString& connection);
QString ConnectionPassword(const QString& connection);

// The string with every non-empty password value ("Password=", "PWD=", any case) emptied, as
// it may be stored in a label file or a settings block.
QString WithoutPassword(const QString& connection);

// The text after the first "Data Source=" up to the next ";": a file or folder path for file
// sources, a data source name or server otherwise.
QString DataSourceValue(const QString& connection);
// The string with the value after the first "Data Source=" replaced by `value` (unchanged when
// it has none).
QString WithDataSourceValue(const QString& connection, const QString& value);

// Key/value pairs of a connection string in their order; keys as written, values unquoted.
std::vector<std::pair<QString, QString>> ConnectionPairs(const QString& connection);
// The value of a key (case-insensitive); empty when absent.
QString ConnectionValue(const QString& connection, const QString& key);

// What a connection string opens on this system.
enum class TSourceKind {
  Unknown,
  Sqlite,      // a SQLite file, through the embedded driver
  Odbc,        // an ODBC connection through unixODBC (data source name or driver string)
  TextFolder,  // a folder of delimited text files, one table per file
  Xlsx,        // an Excel 2007+ workbook, one table per sheet
  Xls,         // an Excel 97-2003 workbook, one table per sheet
};

struct TConnectionTarget {
  TSourceKind Kind = TSourceKind::Unknown;
  // File sources: the local path of the file or folder.
  QString Path;
  // ODBC: the connect string handed to unixODBC ("DSN=…" or "DRIVER={…};…").
  QString OdbcConnect;
  // ODBC: the driver the string needs by name, for the message when it is not installed.
  QString OdbcDriver;
  QString User;
  QString Password;
  // Why the string could not be mapped; empty when Kind is known.
  QString Error;
};

// A Windows path ("C:\Labels\data.xls", "\\server\share\x") as a local path: backslashes
// become slashes; a drive letter stays (such a path simply does not exist here).
QString LocalPath(const QString& path);

// Maps a stored connection string to a driver of this system. Never fails silently: an
// unknown provider or a missing part gives Kind Unknown and a message naming what is missing.
TConnectionTarget MapConnectionString(const QString& connection);

}  // namespace stikora
