#pragma once

#include <QAbstractTableModel>

#include "database/DataConnection.h"

namespace stikora {

// A read-only table over query rows already read as text, for the result page and the record
// chooser; nothing is copied, so large results show at once.
class TRecordTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TRecordTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  // The model shows these until they change; the caller keeps them alive.
  void SetRecords(const QStringList* fieldNames, const std::vector<QStringList>* rows);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const QStringList* names_ = nullptr;
  const std::vector<QStringList>* rows_ = nullptr;
};

// Column width of a record grid: the grid width shared by the fields, at least 30 pixels.
int RecordColumnWidth(int gridWidth, int fieldCount);

}  // namespace stikora
