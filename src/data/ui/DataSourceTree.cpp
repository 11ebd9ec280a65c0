#include "data/ui/DataSourceTree.h"

#include <QContextMenuEvent>
#include <QMenu>

#include "base/Messages.h"
#include "data/VariableKind.h"
#include "data/VariableTables.h"

namespace stikora {
namespace {

// The roots in tree order: position 0 database fields, 1–4 dates, times, counters, formulas.
struct TRootWord {
  int kind;
  const char* key;
  const char* fallback;
};
constexpr TRootWord kRoots[] = {
    {vkDatabaseField, "shujukubianliang", "database variable"},
    {vkDate, "riqi", "Date"},
    {vkTime, "shijian", "Time"},
    {vkCounter, "jishuqi", "Counter"},
    {vkFormula, "gongshi", "Formula"},
};
constexpr int kRootCount = 5;

// Where a node sits: its root's position, and its 1-based index under it (0 for a root).
int PositionOf(const QTreeWidgetItem* item) {
  const QTreeWidgetItem* root = item->parent() ? item->parent() : item;
  return root->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(root));
}
int IndexOf(const QTreeWidgetItem* item) { return item->parent() ? item->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(item)) + 1 : 0; }

// Menu captions: the tree menu's items in the main window's section.
struct TMenuCaption {
  TDataSourceTree::TMenuItem item;
  const char* name;
  const char* fallback;
};
constexpr TMenuCaption kMenu[] = {
    {TDataSourceTree::miEditQuery, "mniCreateQuery", "Create or modify query..."},
    {TDataSourceTree::miAdd, "mniAddVariable", "Add"},
    {TDataSourceTree::miProperties, "mniVariableProperty", "Properties..."},
    {TDataSourceTree::miDelete, "mniDeleteVariable", "Delete"},
};

}  // namespace

TDataSourceTree::TDataSourceTree(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("TreeViewDataSource"));
  setHeaderHidden(true);
  setColumnCount(1);
  for (int i = 0; i < kRootCount; ++i) addTopLevelItem(new QTreeWidgetItem(this));
  Rebuild(nullptr);
}

void TDataSourceTree::Rebuild(const TVariableTables* tables) {
  for (int position = 0; position < kRootCount; ++position) {
    const TRootWord& word = kRoots[position];
    QTreeWidgetItem* root = Root(position);
    qDeleteAll(root->takeChildren());
    const int count = tables ? tables->Count(word.kind) : 0;
    root->setText(0, Msg(QStringLiteral("All"), QString::fromLatin1(word.key), QString::fromLatin1(word.fallback)) +
                         QStringLiteral("(%1)").arg(count));
    for (int index = 1; index <= count; ++index) {
      const QString name = tables->NameOf(word.kind, index);
      auto* node = new QTreeWidgetItem(root);
      node->setText(0, word.kind == vkDatabaseField ? name : DisplayName(word.kind, name));
    }
    root->setExpanded(true);
  }
}

int TDataSourceTree::MenuItemsFor(const QTreeWidgetItem* item) {
  if (!item) return 0;
  const bool database = PositionOf(item) == 0;
  if (!item->parent()) return database ? miEditQuery : miAdd;
  return database ? miProperties : miProperties | miDelete;
}

void TDataSourceTree::Choose(const QTreeWidgetItem* item, TMenuItem choice) {
  if (!item || !send_ || !(MenuItemsFor(item) & choice)) return;
  send_(choice, IndexOf(item), PositionOf(item));
}

void TDataSourceTree::contextMenuEvent(QContextMenuEvent* event) {
  QTreeWidgetItem* item = itemAt(event->pos());
  if (!item) return;
  setCurrentItem(item);
  const int items = MenuItemsFor(item);
  QMenu menu(this);
  for (const TMenuCaption& entry : kMenu) {
    if (!(items & entry.item)) continue;
    QAction* action = menu.addAction(Msg(QStringLiteral("MainForm"), QString::fromLatin1(entry.name) + QStringLiteral(".Caption"),
                                         QString::fromLatin1(entry.fallback)));
    action->setObjectName(QString::fromLatin1(entry.name));
    connect(action, &QAction::triggered, this, [this, item, choice = entry.item] { Choose(item, choice); });
  }
  menu.exec(event->globalPos());
}

}  // namespace stikora
