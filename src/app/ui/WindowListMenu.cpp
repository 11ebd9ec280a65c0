/*
 * Lists the open document windows in a menu, below a separator that shows only while there are
 * entries. Activating a subwindow or opening the menu triggers a full rebuild: the old actions are
 * deleted, then new ones are added in creation order. Choosing an entry activates its subwindow.
 */
#include "app/ui/WindowListMenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include "document/ui/ChildForm.h"

namespace stikora {

TWindowListMenu::TWindowListMenu(QMdiArea* area, QMenu* menu)
    : QObject(menu), area_(area), menu_(menu), separator_(menu->addSeparator()) {
  separator_->setVisible(false);
  connect(area_, &QMdiArea::subWindowActivated, this, &TWindowListMenu::Rebuild);
  connect(menu_, &QMenu::aboutToShow, this, &TWindowListMenu::Rebuild);
}

void TWindowListMenu::Rebuild() {
  qDeleteAll(entries_);
  entries_.clear();
  const QList<QMdiSubWindow*> windows = area_->subWindowList(QMdiArea::CreationOrder);
  QMdiSubWindow* active = area_->activeSubWindow();
  int number = 0;
  for (QMdiSubWindow* window : windows) {
    auto* child = qobject_cast<TChildForm*>(window->widget());
    // Skipped before the number advances: a label, some other window and a second label give
    // entries 1 and 2.
    if (!child) continue;
    // Captions are file names, not interface texts: the entries have no names to translate.
    QAction* entry = menu_->addAction(QStringLiteral("&%1 %2").arg(++number).arg(child->Document().Caption()));
    entry->setCheckable(true);
    entry->setChecked(window == active);
    connect(entry, &QAction::triggered, area_, [area = area_, window = QPointer<QMdiSubWindow>(window)] {
      if (window) area->setActiveSubWindow(window);
    });
    entries_ << entry;
  }
  separator_->setVisible(!entries_.isEmpty());
}

}  // namespace stikora
