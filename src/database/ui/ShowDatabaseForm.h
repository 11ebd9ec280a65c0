#pragma once

#include <QDialog>

#include "database/RecordChoice.h"

class QLabel;
class QTableView;

namespace stikora {

class TDocumentDataSource;
class TRecordTableModel;

// The record chooser: the active document's records in a read-only grid; the rows selected
// when OK is pressed become the records to print.
class TShowDatabaseForm : public QDialog {
  Q_OBJECT

 public:
  TShowDatabaseForm(const TDocumentDataSource& source, QWidget* parent = nullptr);

  QTableView* Grid() const { return grid_; }
  QLabel* CountLabel() const { return count_; }
  QLabel* CurrentLabel() const { return current_; }
  // The selected rows as positions (1-based, in record order), after OK.
  const TRecordChoice& Choice() const { return choice_; }

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowCurrent(int recordNumber);
  void FitColumns();

  const TDocumentDataSource& source_;
  QStringList names_;
  std::vector<QStringList> rows_;
  TRecordTableModel* model_;
  QTableView* grid_;
  QLabel* count_;
  QLabel* current_;
  TRecordChoice choice_;
};

}  // namespace stikora
