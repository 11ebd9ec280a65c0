/*
 * Holds one data connection and the rows of one query in memory, and moves a current record
 * through them. Connect must succeed before OpenQuery can run, and both drop the previous rows
 * first, so a failure leaves no query open rather than the old one. Named fields are found through
 * a lower-case index built when the query opens. Section writes the state out for a label file,
 * and Reopen goes through the steps again from such a section: disconnect, connect, query, then
 * restore the record number.
 */
#include "database/DocumentDataSource.h"

#include "database/BusyProgress.h"

#include <QFileInfo>

#include "base/Messages.h"
#include "database/ConnectionString.h"
#include "database/DataSourceSettings.h"
#include "database/Statement.h"

namespace stikora {

QString TDocumentDataSource::FieldText(const QString& name) const {
  // The index keys are lower-case, so the name must be too. CloseQuery empties the index, so a
  // closed query finds no name here.
  const auto it = fieldIndex_.constFind(name.toLower());
  return it == fieldIndex_.constEnd() ? QString() : FieldText(it.value());
}

QString TDocumentDataSource::FieldText(int index) const {
  // current_ is 0 for an empty result as well, so without the row check the lookup below would run
  // past the end.
  if (!open_ || records_.Rows.empty()) return {};
  return records_.Rows[static_cast<size_t>(current_)].value(index);
}

QStringList TDocumentDataSource::Row(int row) const {
  if (!open_ || row < 0 || row >= RecordCount()) return {};
  return records_.Rows[static_cast<size_t>(row)];
}

bool TDocumentDataSource::Connect(const QString& connection, QString* error, const QString& user,
                                  const QString& password) {
  CloseQuery();
  storedConnection_.clear();
  if (!connection_.Open(connection, error, user, password)) return false;
  storedConnection_ = WithoutPassword(connection);
  return true;
}

void TDocumentDataSource::Disconnect() {
  CloseQuery();
  connection_.Close();
}

bool TDocumentDataSource::OpenQuery(const QString& statement, QString* error, const QVariantList& values,
                                    const TProgress& progress) {
  CloseQuery();
  // Set before the statement runs, so Statement() returns this text even when the query fails.
  statement_ = statement;
  QVariantList bound = values;
  const int parameters = ParameterCount(statement);
  // Only a wholly empty list falls back on the filter conditions. Two parameters with one value
  // given go straight to the count check and fail there, as does a settings block that cannot be
  // read.
  if (bound.isEmpty() && parameters > 0) {
    TDataSourceSettings settings;
    if (TDataSourceSettings::FromBytes(settings_, &settings))
      bound = connection_.ConditionValues(settings.TableNames.value(settings.SelectedTable), settings.Conditions);
  }
  if (bound.size() != parameters) {
    *error = Msg(QStringLiteral("DataSourceFormInside"), QStringLiteral("message27"),
                 QStringLiteral("The statement has %1 parameters but %2 values are given."))
                 .arg(parameters)
                 .arg(bound.size());
    return false;
  }
  // Filled apart from records_, which stays empty if the run fails.
  TRecordSet records;
  if (!connection_.Run(statement, bound, &records, error, progress)) return false;
  records_ = std::move(records);
  for (int i = 0; i < records_.FieldNames.size(); ++i) {
    const QString key = records_.FieldNames[i].toLower();
    // The first of several equal names wins: with columns ID, Name, id the name "id" gives column
    // 0, and column 2 is reached by index only.
    if (!fieldIndex_.contains(key)) fieldIndex_.insert(key, i);
  }
  open_ = true;
  current_ = 0;
  // Shared by all instances, so two documents never get the same number; it counts from 1 because
  // 0 stands for no open query.
  static std::uint64_t lastQuery = 0;
  querySerial_ = ++lastQuery;
  return true;
}

void TDocumentDataSource::CloseQuery() {
  open_ = false;
  // statement_ and querySerial_ are left alone; QuerySerial() reports 0 as long as open_ is false.
  records_ = {};
  fieldIndex_.clear();
  current_ = 0;
}

void TDocumentDataSource::SetRecordNumber(int number) {
  if (!open_ || records_.Rows.empty()) return;
  // From 1-based to 0-based: with 5 records, 0 gives index 0 and 9 gives index 4. An empty result
  // has to leave above, since clamp needs its upper bound to be no less than 1.
  current_ = std::clamp(number, 1, RecordCount()) - 1;
}

TDataSourceSection TDocumentDataSource::Section() const {
  TDataSourceSection s;
  s.Active = open_;
  if (!open_) return s;
  s.RecordNumber = RecordNumber();
  s.Statement = statement_;
  s.ConnectionString = storedConnection_;
  s.Settings = settings_;
  return s;
}

TDocumentDataSource::TReopen TDocumentDataSource::Reopen(const TDataSourceSection& section, bool checkFile,
                                                         QString* message, const TAskPassword& askPassword) {
  // The old source goes first, so every early return leaves neither its rows nor its settings
  // behind.
  Disconnect();
  settings_.clear();
  if (!section.Active) return TReopen::Inactive;
  const TConnectionTarget target = MapConnectionString(section.ConnectionString);
  if (checkFile && target.Kind != TSourceKind::Odbc) {
    // File sources: the file named after "Data Source=" must still exist.
    const QString path = LocalPath(DataSourceValue(section.ConnectionString));
    // exists() accepts folders too, which text folder sources need.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
      *message = Msg(QStringLiteral("common"), QStringLiteral("message29"), QStringLiteral("File not exist")) + "\n" +
                 DataSourceValue(section.ConnectionString);
      return TReopen::FileMissing;
    }
  }
  // Must precede OpenQuery, which is given no values below and takes them from this block's
  // conditions.
  settings_ = section.Settings;
  QString error;
  bool connected = Connect(section.ConnectionString, &error);
  // A string that carries its own password is not asked about. If askPassword returns nothing, the
  // first error stands.
  if (!connected && askPassword && !target.User.isEmpty() && target.Password.isEmpty()) {
    if (const std::optional<QString> password = askPassword(target.User))
      connected = Connect(section.ConnectionString, &error, target.User, *password);
  }
  if (!connected) {
    *message = error;
    // A data file that cannot be opened is as good as gone; an ODBC source may only be
    // unreachable for now and is kept.
    if (target.Kind != TSourceKind::Odbc) {
      settings_.clear();
      return TReopen::FileMissing;
    }
    return TReopen::Failed;
  }
  const TBusyProgress busy;
  if (!OpenQuery(section.Statement, &error, {}, busy.Callback())) {
    // The connection stays; the statement is dropped, as a failed query leaves it.
    statement_.clear();
    *message = error;
    return TReopen::Failed;
  }
  // A number past the end lands on the last record: a stored 12 gives 8 when the query now returns
  // 8 rows.
  SetRecordNumber(section.RecordNumber > 0 ? section.RecordNumber : 1);
  return TReopen::Opened;
}

}  // namespace stikora
