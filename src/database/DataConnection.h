#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

#include "database/ConnectionString.h"
#include "database/DataSourceSettings.h"

namespace stikora {

// A field of a table as the field grid shows it.
struct TFieldInfo {
  QString Name;
  QString TypeName;
  int Size = 0;
  bool Numeric = false;
};

// The rows of a statement's result, read as text when the statement runs: moving between
// records and reading fields then never goes back to the database.
struct TRecordSet {
  QStringList FieldNames;
  std::vector<QStringList> Rows;
};

// Called while rows are read with the number read so far; returning false cancels.
using TProgress = std::function<bool(int rows)>;

// One connection to a data source of any kind behind one interface. SQLite files and ODBC
// sources are opened directly; delimited text folders and workbooks are read into a private
// in-memory SQLite database, so that every source answers the same statements.
class TDataConnection {
 public:
  TDataConnection();
  ~TDataConnection();
  TDataConnection(const TDataConnection&) = delete;
  TDataConnection& operator=(const TDataConnection&) = delete;

  // Opens a stored connection string. The user and password of the string (or the given
  // ones, when not empty) log in. False with a message when the string cannot be mapped,
  // the driver is missing or the source refuses.
  bool Open(const QString& connection, QString* error, const QString& user = {}, const QString& password = {});
  void Close();
  bool IsOpen() const;
  TSourceKind Kind() const { return kind_; }

  QStringList TableNames() const;
  // The fields of a table in table order; empty when there is no such table.
  std::vector<TFieldInfo> Fields(const QString& table) const;

  // Runs a statement in the stored form: bracketed names get the quoting of the driver in
  // use, each "?" takes the next of values. False with the driver's message on error.
  bool Run(const QString& statement, const QVariantList& values, TRecordSet* out, QString* error,
           const TProgress& progress = {}) const;

  // The bound values of filter conditions on a table, typed by its fields (BoundValues).
  QVariantList ConditionValues(const QString& table, const std::vector<TFilterCondition>& conditions) const;

  // A name quoted for the driver in use.
  QString Quote(const QString& name) const;

 private:
  bool OpenFileTables(const TConnectionTarget& target, QString* error);
  bool OpenOdbc(const TConnectionTarget& target, QString* error);

  QString name_;
  TSourceKind kind_ = TSourceKind::Unknown;
};

}  // namespace stikora
