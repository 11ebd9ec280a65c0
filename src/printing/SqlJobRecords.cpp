#include "printing/SqlJobRecords.h"

#include <QVariant>

namespace stikora {

TSqlJobRecords::TSqlJobRecords(QSqlQuery query) : query_(std::move(query)) {
  // Drivers that cannot tell the size up front are counted by moving to the last record.
  if (query_.isActive() && query_.last()) count_ = query_.at() + 1;
  First();
}

QString TSqlJobRecords::FieldText(const QString& name) const {
  if (!query_.isValid()) return {};
  const int column = query_.record().indexOf(name);
  return column < 0 ? QString() : query_.value(column).toString();
}

void TSqlJobRecords::First() { eof_ = !query_.first(); }

void TSqlJobRecords::Next() {
  if (eof_) return;
  // Past the last record the values stay those of the last one.
  if (!query_.next()) {
    eof_ = true;
    query_.last();
  }
}

}  // namespace stikora
