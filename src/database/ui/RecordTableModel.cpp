/*
 * Feeds a Qt view from field names and text rows that the caller owns, through two pointers set
 * together. Until they are set, the table is empty.
 */
#include "database/ui/RecordTableModel.h"

namespace stikora {

// The reset brackets the pointer swap so that attached views drop indexes into the old rows.
void TRecordTableModel::SetRecords(const QStringList* fieldNames, const std::vector<QStringList>* rows) {
  beginResetModel();
  names_ = fieldNames;
  rows_ = rows;
  endResetModel();
}

int TRecordTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !rows_ ? 0 : static_cast<int>(rows_->size());
}

int TRecordTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !names_ ? 0 : static_cast<int>(names_->size());
}

QVariant TRecordTableModel::data(const QModelIndex& index, int role) const {
  if (!rows_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
  // The row is not range-checked, but a row shorter than the header gives an empty string.
  return (*rows_)[static_cast<size_t>(index.row())].value(index.column());
}

QVariant TRecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  return names_ ? names_->value(section) : QVariant();
}

// Four fields in 640 pixels get 160 each; forty would get 16, so 30 applies.
int RecordColumnWidth(int gridWidth, int fieldCount) {
  return fieldCount > 0 ? std::max(30, gridWidth / fieldCount) : 30;
}

}  // namespace stikora
