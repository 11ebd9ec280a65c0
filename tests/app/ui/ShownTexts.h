#pragma once

// What a window shows: the texts of its visible components (and of those on other pages of its
// tab and stacked widgets), its menus and its tool bars.

#include <QAbstractButton>
#include <QComboBox>
#include <QDockWidget>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <vector>

namespace stikora::test {

// A widget the user can see, now or by choosing another page of a tab or stacked widget.
inline bool Shown(const QWidget* w, const QWidget* window) {
  for (const QWidget* a = w; a && a != window; a = a->parentWidget())
    if (a->isHidden() && !qobject_cast<const QStackedWidget*>(a->parentWidget())) return false;
  return true;
}

// The texts a window shows, each with the name of the component that shows it.
class TShownTexts {
 public:
  struct TShown {
    QString component;
    QString text;
  };
  std::vector<TShown> all;
  // Also the components hidden now that a choice in the window may show (the Codabar start
  // and stop lists of the barcode dialog).
  bool hiddenToo = false;

  void Window(QWidget* window) {
    Add(window, window->windowTitle());
    Add(window, window->toolTip());
    for (QWidget* w : window->findChildren<QWidget*>())
      if (hiddenToo || Shown(w, window)) Widget(w);
    if (auto* main = qobject_cast<QMainWindow*>(window)) Menus(main->menuBar()->actions());
    for (QToolBar* bar : window->findChildren<QToolBar*>())
      if (Shown(bar, window)) Actions(bar, bar->actions());
  }

 private:
  void Add(const QObject* where, const QString& text) {
    if (text.isEmpty()) return;
    const QString name = where->objectName().isEmpty() ? QString::fromLatin1(where->metaObject()->className())
                                                        : where->objectName();
    all.push_back({name, text});
  }
  void Actions(const QObject* where, const QList<QAction*>& actions) {
    for (QAction* a : actions) {
      if (!a->isVisible() || a->isSeparator()) continue;
      Add(where, a->text());
      Add(where, a->toolTip());
    }
  }
  void Menus(const QList<QAction*>& actions) {
    for (QAction* a : actions) {
      if (!a->isVisible()) continue;
      Add(a, a->text());
      if (a->menu()) Menus(a->menu()->actions());
    }
  }
  void Widget(QWidget* w) {
    Add(w, w->toolTip());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) Add(b, b->text());
    if (auto* l = qobject_cast<QLabel*>(w)) Add(l, l->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) Add(g, g->title());
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      Add(e, e->text());
      Add(e, e->placeholderText());
    }
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) Add(e, e->toPlainText());
    if (auto* e = qobject_cast<QTextEdit*>(w)) Add(e, e->toPlainText());
    if (auto* s = qobject_cast<QMdiSubWindow*>(w)) Add(s, s->windowTitle());
    if (qobject_cast<QToolBar*>(w) || qobject_cast<QDockWidget*>(w)) Add(w, w->windowTitle());
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      static const QStringList faces = QFontDatabase::families();  // font names are no interface texts
      for (int i = 0; i < c->count(); ++i)
        if (!faces.contains(c->itemText(i))) Add(c, c->itemText(i));
    }
    if (auto* l = qobject_cast<QListWidget*>(w))
      for (int i = 0; i < l->count(); ++i) Add(l, l->item(i)->text());
    if (auto* t = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < t->count(); ++i)
        if (t->isTabVisible(i)) {
          Add(t, t->tabText(i));
          Add(t, t->tabToolTip(i));
        }
    if (auto* t = qobject_cast<QTreeWidget*>(w)) {
      for (QTreeWidgetItemIterator it(t); *it; ++it) Add(t, (*it)->text(0));
      for (int i = 0; i < t->columnCount(); ++i) Add(t, t->headerItem()->text(i));
    }
    if (auto* t = qobject_cast<QTableWidget*>(w)) {
      for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c)
          if (t->item(r, c)) Add(t, t->item(r, c)->text());
      for (int c = 0; c < t->columnCount(); ++c)
        if (t->horizontalHeaderItem(c)) Add(t, t->horizontalHeaderItem(c)->text());
    }
  }
};

}  // namespace stikora::test
