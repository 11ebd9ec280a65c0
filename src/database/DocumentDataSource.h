#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>

#include "data/VariableTables.h"
#include "database/DataConnection.h"
#include "database/DataSourceSection.h"

namespace stikora {

// A label document's data source: its connection, its open query with the current record,
// the stored connection string and the dialog's settings block. Database-field variables read
// the current record through the TFieldSource side.
class TDocumentDataSource : public TFieldSource {
 public:
  TDocumentDataSource() = default;
  TDocumentDataSource(const TDocumentDataSource&) = delete;
  TDocumentDataSource& operator=(const TDocumentDataSource&) = delete;

  // TFieldSource: the named field (any case) of the current record; empty when the query is
  // closed or has no such field.
  bool IsOpen() const override { return open_; }
  QString FieldText(const QString& name) const override;
  // The open query has the named field (any case).
  bool HasField(const QString& name) const { return open_ && fieldIndex_.contains(name.toLower()); }

  TDataConnection& Connection() { return connection_; }
  const TDataConnection& Connection() const { return connection_; }

  // Opens the connection. A user in the string logs in with the string's password and the
  // string is kept as given; otherwise the connection opens plainly. Either way the stored
  // string carries no password.
  // A user and password given here log in instead of the string's.
  bool Connect(const QString& connection, QString* error, const QString& user = {}, const QString& password = {});
  // Closes the query and the connection (the settings block stays).
  void Disconnect();

  // Runs the statement and makes its first record current. Values bind to its "?" in order;
  // when none are given and the statement has parameters, they come from the settings
  // block's filter conditions.
  bool OpenQuery(const QString& statement, QString* error, const QVariantList& values = {},
                 const TProgress& progress = {});
  void CloseQuery();
  const QString& Statement() const { return statement_; }
  // Distinct for every query opened in this process (0 when none is open), so that record
  // positions chosen on one query are never applied to another.
  std::uint64_t QuerySerial() const { return open_ ? querySerial_ : 0; }

  int FieldCount() const { return static_cast<int>(records_.FieldNames.size()); }
  QString FieldName(int index) const { return records_.FieldNames.value(index); }
  // Field by index in the current record.
  QString FieldText(int index) const;
  // All fields of a record by 0-based row, for grids.
  QStringList Row(int row) const;

  // Records are numbered from 1; 0 when the query is closed or empty.
  int RecordCount() const { return open_ ? static_cast<int>(records_.Rows.size()) : 0; }
  int RecordNumber() const { return open_ && !records_.Rows.empty() ? current_ + 1 : 0; }
  // Moves to a record, held to the first and last one.
  void SetRecordNumber(int number);
  void First() { SetRecordNumber(1); }
  void Last() { SetRecordNumber(RecordCount()); }
  void MoveBy(int distance) { SetRecordNumber(RecordNumber() + distance); }
  bool IsFirst() const { return RecordNumber() <= 1; }
  bool IsLast() const { return RecordNumber() >= RecordCount(); }

  const QString& StoredConnectionString() const { return storedConnection_; }
  const QByteArray& SettingsBlock() const { return settings_; }
  void SetSettingsBlock(const QByteArray& block) { settings_ = block; }

  // The label file's data source section for this document.
  TDataSourceSection Section() const;
  // Reopens a data source from a label file's section. With checkFile, a connection string
  // whose "Data Source=" names a file source that no longer exists is not opened; ODBC and
  // server sources are opened by name. *message says why when the result is not Opened.
  // FileMissing: the file source is gone or unusable (the label drops it); Failed: an ODBC
  // source or the statement failed (the label keeps it as stored).
  // A source that logs in as a user whose password the label does not keep (it never keeps
  // one) is asked for the password through askPassword, once, when the plain connection fails.
  enum class TReopen { Opened, Inactive, FileMissing, Failed };
  using TAskPassword = std::function<std::optional<QString>(const QString& user)>;
  TReopen Reopen(const TDataSourceSection& section, bool checkFile, QString* message,
                 const TAskPassword& askPassword = {});

 private:
  TDataConnection connection_;
  TRecordSet records_;
  QHash<QString, int> fieldIndex_;  // lower-case name -> column
  bool open_ = false;
  int current_ = 0;
  std::uint64_t querySerial_ = 0;
  QString statement_;
  QString storedConnection_;
  QByteArray settings_;
};

}  // namespace stikora
