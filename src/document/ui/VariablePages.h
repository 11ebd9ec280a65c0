#pragma once

#include <QStackedWidget>
#include <array>

#include "data/VariableTables.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace stikora {

class TLabelDocument;

// The variable pages of a property dialog's data page, one per kind: the database fields
// with their output format and the data source, and the dates, times, counters and formulas
// with their add, modify and delete buttons. Adding opens the new variable's definition at
// once and takes the variable away again when that is cancelled; at most nine variables of a
// kind are offered.
class TVariablePages : public QStackedWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxListed = 9;

  explicit TVariablePages(TLabelDocument& document, QWidget* parent = nullptr);

  // Shows the page of a kind (vkDatabaseField .. vkFormula) with `bound` chosen when the
  // kind's list holds it, else the first entry.
  void ShowKind(int kind, const QString& bound);
  // The variable chosen on a kind's page; empty when its list is empty.
  QString Chosen(int kind) const;
  // The label's variables as the pages last read them.
  const TVariableTables& Tables() const { return tables_; }

  // Kind vkDatabaseField .. vkFormula.
  QListWidget* List(int kind) const { return pages_[kind - 1].list; }
  QLineEdit* Preview(int kind) const { return pages_[kind - 1].preview; }
  QPushButton* AddButton(int kind) const { return pages_[kind - 1].add; }
  QPushButton* ModifyButton(int kind) const { return pages_[kind - 1].modify; }
  QPushButton* DeleteButton(int kind) const { return pages_[kind - 1].remove; }

 private:
  struct TPage {
    QListWidget* list = nullptr;
    QLineEdit* preview = nullptr;
    QPushButton* add = nullptr;  // for the database page: the data source
    QPushButton* modify = nullptr;  // for the database page: the output format
    QPushButton* remove = nullptr;
  };
  QWidget* BuildPage(int kind);
  void Rebuild(int kind, int row);
  void Chose(int kind);
  void AddClicked(int kind);
  void ModifyClicked(int kind);
  void DeleteClicked(int kind);
  void DataSourceClicked();

  TLabelDocument& document_;
  TVariableTables tables_;
  std::array<TPage, 5> pages_{};
};

}  // namespace stikora
