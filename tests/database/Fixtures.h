#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace stikora::test {

// A sheet or table of a fixture: a name, a header row and rows of text or numbers.
struct TSheet {
  QString name;
  std::vector<QVariantList> rows;  // first row = field names
};

// The common fixture: an "items" table with Name/Code/Qty, one name holding a quote.
TSheet ItemsSheet(const QString& name);

// Fixture files, written by independent writers (libxlsxwriter, Perl's Spreadsheet::WriteExcel,
// SQLite itself). Each returns false with a reason on failure.
bool WriteXlsx(const QString& path, const std::vector<TSheet>& sheets, QString* error);
bool WriteXls(const QString& path, const std::vector<TSheet>& sheets, QString* error);
bool WriteSqlite(const QString& path, const std::vector<TSheet>& tables, QString* error);
bool WriteCsv(const QString& path, const TSheet& sheet, QString* error);

// A private PostgreSQL server on loopback with its own data folder and port, reachable through
// unixODBC under the data source name "StikoraPg" of an odbc.ini that ODBCINI points at.
class TPostgresServer {
 public:
  TPostgresServer();
  ~TPostgresServer();
  bool Start(QString* error);
  void Stop();
  bool Running() const { return running_; }
  int Port() const { return port_; }
  // Runs SQL through psql; false with its output on failure.
  bool Sql(const QString& sql, QString* error) const;
  // Makes the role log in over TCP with its password only (the others keep trust).
  bool RequirePassword(const QString& role, QString* error);
  // The odbc.ini written for the server; more entries may be appended.
  QString OdbcIni() const;

 private:
  QString dir_;
  int port_ = 0;
  bool running_ = false;
};

}  // namespace stikora::test
