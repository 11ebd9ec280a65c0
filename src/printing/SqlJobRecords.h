#pragma once

#include <QSqlQuery>
#include <QSqlRecord>

#include "printing/JobRecords.h"

namespace stikora {

// A job's records read from an active, scrollable Qt SQL query (SQLite, ODBC).
class TSqlJobRecords final : public TJobRecords {
 public:
  // Takes the executed query and makes its first record current.
  explicit TSqlJobRecords(QSqlQuery query);

  bool IsOpen() const override { return query_.isActive(); }
  QString FieldText(const QString& name) const override;
  int RecordCount() const override { return count_; }
  void First() override;
  void Next() override;
  bool Eof() const override { return eof_; }
  int RecordNumber() const override { return count_ > 0 ? query_.at() + 1 : 0; }

 private:
  QSqlQuery query_;
  int count_ = 0;
  bool eof_ = true;
};

}  // namespace stikora
