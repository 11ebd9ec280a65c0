#pragma once

#include <QTreeWidget>
#include <functional>

namespace stikora {

class TVariableTables;

// The main window's tree of the active label's variables: five roots (database fields, dates,
// times, counters, formulas), each with its group word and count, and one node per variable.
// Its context menu sends the document messages for adding, editing and deleting variables and
// for the data source.
class TDataSourceTree : public QTreeWidget {
  Q_OBJECT

 public:
  // Sends a document message to the active document: (message, wParam, lParam).
  using TSend = std::function<void(int message, int wParam, int lParam)>;

  // What the context menu offers for a node.
  enum TMenuItem { miEditQuery = 1, miAdd = 2, miProperties = 4, miDelete = 8 };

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
