#pragma once

#include <QTreeWidget>
#include <functional>

namespace stikora {

class TVariableTables;

// The main window's tree of the active label's variables: five roots (database fields, dates,
// times, counters, formulas), each with its group word and count, and one node per variable.
// Its context menu hands the chosen item on, for adding, editing and deleting variables and
// for the data source.
class TDataSourceTree : public QTreeWidget {
  Q_OBJECT

 public:
  // What the context menu offers for a node.
  enum TMenuItem { miEditQuery = 1, miAdd = 2, miProperties = 4, miDelete = 8 };

  // Receives a chosen menu item with the variable's index (from 1; 0 for a root) and the
  // position of its root (0 database fields, 1 dates, 2 times, 3 counters, 4 formulas).
  using TSend = std::function<void(TMenuItem choice, int index, int position)>;

  explicit TDataSourceTree(QWidget* parent = nullptr);

  void SetSend(TSend send) { send_ = std::move(send); }
  // Rebuilds every root and node from the tables; no tables (no document) shows empty roots.
  void Rebuild(const TVariableTables* tables);

  QTreeWidgetItem* Root(int position) const { return topLevelItem(position); }
  // The menu items of a node (an OR of TMenuItem).
  static int MenuItemsFor(const QTreeWidgetItem* item);
  // Runs the chosen menu item for a node.
  void Choose(const QTreeWidgetItem* item, TMenuItem choice);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  TSend send_;
};

}  // namespace stikora
