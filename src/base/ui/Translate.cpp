/*
 * Replaces the texts of a window and its components with those of a language file, or lists the
 * keys the file lacks. Translate and UntranslatedTexts run the same TTranslator, Window before
 * Children, so both build identical keys from object names and property paths; whether missing_ is
 * set decides between changing and collecting. The marks left by KeepUntranslated and ShareCaption
 * are read during the walk and must be set before it. TranslateWhenActivated installs a filter
 * that repeats the translation whenever the window is shown or activated, so a pass has to be
 * repeatable.
 */
#include "base/ui/Translate.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

#include "base/Language.h"
#include "base/LanguageFile.h"

namespace stikora {

namespace {

// Bits of a window's "Tag" property. 0, or no such property, translates both caption and hint;
// otherwise only the bits set count: 8 is the caption alone, 24 both, 1 neither.
constexpr int kTagCaption = 8;
constexpr int kTagHint = 16;
const QString kDocumentSection = QStringLiteral("ChildForm");
const char* const kKeepUntranslated = "KeepUntranslated";
const char* const kSharedCaption = "SharedCaption";  // "section/key"


// Indexed("List1", "Items", 2, ".Text") gives "List1.Items[2].Text".
QString Indexed(const QString& name, const char* path, int i, const char* tail = "") {
  return name + QLatin1Char('.') + QLatin1String(path) + QLatin1Char('[') + QString::number(i) + QLatin1Char(']') +
         QLatin1String(tail);
}

// Walks a window and its components. With `missing` set it changes nothing and instead lists
// the keys of non-empty texts that the file does not hold.
class TTranslator {
 public:
  // A section that starts with "ChildForm" in any letter case, such as "ChildForm2", takes its
  // tool button hints from plain "ChildForm", so these windows share one set. The file is kept by
  // reference and must outlive the translator.
  TTranslator(const TLanguageFile& file, const QString& section, QStringList* missing = nullptr)
      : missing_(missing),
        file_(file),
        section_(section),
        hintSection_(section.startsWith(kDocumentSection, Qt::CaseInsensitive) ? kDocumentSection : section) {}

  void Window(QWidget* window) {
    const QString name = window->objectName();
    const int tag = window->property("Tag").toInt();
    if (tag == 0 || (tag & kTagCaption)) {
      Set(section_, name + QStringLiteral(".Caption"), window->windowTitle(),
          [window](const QString& v) { window->setWindowTitle(v); });
    }
    if (tag == 0 || (tag & kTagHint)) {
      Set(section_, name + QStringLiteral(".Hint"), window->toolTip(),
          [window](const QString& v) { window->setToolTip(v); });
    }
  }

  // Depth first in creation order, skipping windows that translate themselves.
  void Children(QObject* parent) {
    for (QObject* child : parent->children()) {
      // Skips the whole subtree, not just the window itself.
      if (TranslatesItself(child)) continue;
      const QString name = child->objectName();
      // A component without a name has no key, and "qt_" names belong to Qt's internal parts.
      // Their children are walked all the same: the pages of a tab widget sit inside such an
      // internal stack.
      if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) Component(child, name);
      Children(child);
    }
  }

 private:
  using Setter = std::function<void(const QString&)>;

  static bool TranslatesItself(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return false;
    if (qobject_cast<QDialog*>(widget) || qobject_cast<QMainWindow*>(widget) || qobject_cast<QMdiSubWindow*>(widget)) {
      return true;
    }
    // Menus and floating tool bars or dock widgets have other window types, so they are still
    // translated with the window that owns them.
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
  }

  void Set(const QString& section, const QString& key, const QString& current, const Setter& set) {
    if (missing_) {
      // Empty texts are not listed, since there is nothing to translate. An entry reads like
      // "[Form1] Label1.Caption".
      if (!current.isEmpty() && !file_.Contains(section, key)) {
        *missing_ << QLatin1Char('[') + section + QLatin1String("] ") + key;
      }
      return;
    }
    const QString value = file_.Value(section, key, current);
    // The setter runs only for a different text, so repeating the pass on each activation does not
    // rewrite widgets that are already translated.
    if (value != current) set(value);
  }
  void Caption(const QString& name, const QString& current, const Setter& set) {
    Set(section_, name + QStringLiteral(".Caption"), current, set);
  }
  // The caption from the window's section, else from the shared entry.
  void SharedCaption(const QString& name, const QString& shared, const QString& current, const Setter& set) {
    // Only the first '/' separates: "All/a/b" is section "All", key "a/b". The key may hold
    // slashes, the section may not.
    const QString section = shared.section(QLatin1Char('/'), 0, 0);
    const QString key = shared.section(QLatin1Char('/'), 1);
    const QString own = name + QStringLiteral(".Caption");
    // The window's own entry wins. With neither entry in the file, Caption takes over, so a
    // collecting pass lists the window's own key rather than the shared one.
    if (file_.Contains(section_, own) || !file_.Contains(section, key)) return Caption(name, current, set);
    // The shared entry exists at this point, so nothing is missing.
    if (missing_) return;
    const QString value = file_.Value(section, key, current);
    if (value != current) set(value);
  }
  void Hint(const QString& name, const QString& current, const Setter& set, bool toolButton = false) {
    Set(toolButton ? hintSection_ : section_, name + QStringLiteral(".Hint"), current, set);
  }
  // Walks a list property element by element from index 0.
  void List(const QString& name, const char* path, const char* tail, int count,
            const std::function<QString(int)>& get, const std::function<void(int, const QString&)>& set) {
    for (int i = 0; i < count; ++i) {
      // `set` can be captured by reference because Set calls the setter before it returns.
      Set(section_, Indexed(name, path, i, tail), get(i), [&set, i](const QString& v) { set(i, v); });
    }
  }

  void Component(QObject* object, const QString& name) {
    // Exempts this component alone: Children still descends into what it contains.
    if (object->property(kKeepUntranslated).toBool()) return;
    if (auto* action = qobject_cast<QAction*>(object)) return Action(action, name);
    if (auto* group = qobject_cast<QButtonGroup*>(object)) {
      const QList<QAbstractButton*> buttons = group->buttons();
      return List(name, "Items", "", int(buttons.size()), [&](int i) { return buttons[i]->text(); },
                  [&](int i, const QString& v) { buttons[i]->setText(v); });
    }
    // Other objects, such as layouts and timers, carry no text and are passed over.
    if (auto* widget = qobject_cast<QWidget*>(object)) Widget(widget, name);
  }

  void Action(QAction* action, const QString& name) {
    if (action->isSeparator()) return;
    Caption(name, action->text(), [action](const QString& v) { action->setText(v); });
    bool inToolBar = false;
    // One tool bar among the places showing the action is enough to take its hint from
    // hintSection_, as for a tool button.
    for (QObject* shown : action->associatedObjects()) inToolBar = inToolBar || qobject_cast<QToolBar*>(shown);
    Hint(name, OwnToolTip(action), [action](const QString& v) { action->setToolTip(v); }, inToolBar);
  }

  // An action without a tool tip of its own reports its text, without "..." and mnemonic
  // marks, as one; that is no hint.
  static QString OwnToolTip(const QAction* action) {
    // "&Open..." is compared as "Open", and "Save && Close" as "Save & Close".
    QString shown = action->text().remove(QLatin1String("..."));
    for (qsizetype i = 0; i < shown.size(); ++i) {
      // After a removal the loop steps over the character that moved into place, which is what
      // preserves the second '&' of a pair.
      if (shown[i] == QLatin1Char('&')) shown.remove(i, 1);  // "&&" leaves one "&"
    }
    // With an empty current text a collecting pass lists no missing hint, while a hint the file
    // does hold is still set.
    return action->toolTip() == shown.trimmed() ? QString() : action->toolTip();
  }

  void Widget(QWidget* w, const QString& name) {
    WidgetCaption(w, name);
    // The tool tip of a tab page is shown by its tab, so it is read from and written to the tab
    // widget.
    if (auto* tabs = PageOwner(w)) {
      const int index = tabs->indexOf(w);
      Hint(name, tabs->tabToolTip(index), [tabs, index](const QString& v) { tabs->setTabToolTip(index, v); });
    } else {
      Hint(name, w->toolTip(), [w](const QString& v) { w->setToolTip(v); }, qobject_cast<QToolButton*>(w) != nullptr);
    }
    WidgetContents(w, name);
  }

  static QTabWidget* PageOwner(QWidget* w) {
    // QTabWidget keeps its pages in an inner stacked widget, which makes the owner the page's
    // grandparent. A page of a plain QStackedWidget gives nullptr and is treated like other
    // widgets.
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(w) >= 0 ? tabs : nullptr;
  }

  void WidgetCaption(QWidget* w, const QString& name) {
    // Tested before the widget's own class: a group box used as a page has its ".Caption" applied
    // to the tab, not to its title.
    if (auto* tabs = PageOwner(w)) {
      const int index = tabs->indexOf(w);
      return Caption(name, tabs->tabText(index), [tabs, index](const QString& v) { tabs->setTabText(index, v); });
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      const Setter set = [b](const QString& v) { b->setText(v); };
      const QString shared = b->property(kSharedCaption).toString();
      return shared.isEmpty() ? Caption(name, b->text(), set) : SharedCaption(name, shared, b->text(), set);
    }
    if (auto* l = qobject_cast<QLabel*>(w)) return Caption(name, l->text(), [l](const QString& v) { l->setText(v); });
    if (auto* g = qobject_cast<QGroupBox*>(w)) return Caption(name, g->title(), [g](const QString& v) { g->setTitle(v); });
    if (auto* m = qobject_cast<QMenu*>(w)) return Caption(name, m->title(), [m](const QString& v) { m->setTitle(v); });
    if (qobject_cast<QToolBar*>(w) || qobject_cast<QDockWidget*>(w)) {
      Caption(name, w->windowTitle(), [w](const QString& v) { w->setWindowTitle(v); });
    }
  }

  void WidgetContents(QWidget* w, const QString& name) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      return Set(section_, name + QStringLiteral(".Text"), e->text(), [e](const QString& v) { e->setText(v); });
    }
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
      return Lines(name, e->toPlainText(), [e](const QString& v) { e->setPlainText(v); });
    }
    // The text is compared as plain text, and a changed line writes the whole text back as plain
    // text, without character formatting.
    if (auto* e = qobject_cast<QTextEdit*>(w)) {
      return Lines(name, e->toPlainText(), [e](const QString& v) { e->setPlainText(v); });
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      return List(name, "Items", "", c->count(), [c](int i) { return c->itemText(i); },
                  [c](int i, const QString& v) { c->setItemText(i, v); });
    }
    if (auto* l = qobject_cast<QListWidget*>(w)) {
      return List(name, "Items", "", l->count(), [l](int i) { return l->item(i)->text(); },
                  [l](int i, const QString& v) { l->item(i)->setText(v); });
    }
    if (auto* t = qobject_cast<QTableWidget*>(w)) return Cells(t, name);
    if (auto* t = qobject_cast<QTreeWidget*>(w)) return Tree(t, name);
    if (auto* s = qobject_cast<QStatusBar*>(w)) {
      // Panels are the labels placed directly in the status bar, numbered in child order; adding a
      // label before others shifts their keys.
      const QList<QLabel*> panels = s->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
      return List(name, "Panels", ".Text", int(panels.size()), [&](int i) { return panels[i]->text(); },
                  [&](int i, const QString& v) { panels[i]->setText(v); });
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
      // A group box of radio buttons is a radio group: its buttons are its items. Radio buttons
      // with names of their own are components of the window and take their own captions.
      QList<QRadioButton*> items = g->findChildren<QRadioButton*>();
      // Numbering runs over the unnamed buttons only: if the second of three has a name, Items[0]
      // and Items[1] are the first and the third.
      items.removeIf([](const QRadioButton* b) { return !b->objectName().isEmpty(); });
      return List(name, "Items", "", int(items.size()), [&](int i) { return items[i]->text(); },
                  [&](int i, const QString& v) { items[i]->setText(v); });
    }
    if (auto* t = qobject_cast<QTabWidget*>(w)) {
      // Children reaches the pages after this, so where the file has both, a named page's own
      // ".Caption" replaces the "Pages[i]" text.
      List(name, "Pages", "", t->count(), [t](int i) { return t->tabText(i); },
           [t](int i, const QString& v) { t->setTabText(i, v); });
    }
  }

  void Lines(const QString& name, const QString& text, const Setter& set) {
    // An empty text splits into one empty line, so "Lines[0]" can still fill an empty editor.
    QStringList lines = text.split(QLatin1Char('\n'));
    List(name, "Lines", "", int(lines.size()), [&](int i) { return lines[i]; },
         [&](int i, const QString& v) { lines[i] = v; });
    const QString joined = lines.join(QLatin1Char('\n'));
    // The lines are changed in a copy and written back once, so the editor sees a single change. A
    // collecting pass leaves the copy as it was and writes nothing.
    if (joined != text) set(joined);
  }

  void Cells(QTableWidget* t, const QString& name) {
    for (int row = 0; row < t->rowCount(); ++row) {
      for (int column = 0; column < t->columnCount(); ++column) {
        QTableWidgetItem* item = t->item(row, column);
        // The column comes first: row 2 of column 0 is ".Cells[0,2]".
        const QString key = name + QStringLiteral(".Cells[%1,%2]").arg(column).arg(row);
        Set(section_, key, item ? item->text() : QString(), [t, item, row, column](const QString& v) {
          if (item) {
            item->setText(v);
          } else {
            // A cell never filled has no item; one is made only when the file has a text for it,
            // and the table then owns it.
            t->setItem(row, column, new QTableWidgetItem(v));
          }
        });
      }
    }
  }

  void Tree(QTreeWidget* t, const QString& name) {
    QList<QTreeWidgetItem*> all;
    // The iterator visits parents before their children, and this order numbers the ".Text" keys
    // across all levels.
    for (QTreeWidgetItemIterator it(t); *it; ++it) all << *it;
    List(name, "Items", ".Text", int(all.size()), [&](int i) { return all[i]->text(0); },
         [&](int i, const QString& v) { all[i]->setText(0, v); });
    // ".Caption" counts top-level items only. With A, its child A1, and then B, the last one is
    // "Items[2].Text" but "Items[1].Caption". This pass comes second, so its text stays where both
    // entries exist.
    List(name, "Items", ".Caption", t->topLevelItemCount(), [t](int i) { return t->topLevelItem(i)->text(0); },
         [t](int i, const QString& v) { t->topLevelItem(i)->setText(0, v); });
    // Column headings are the texts of the header item, one for each column.
    QTreeWidgetItem* header = t->headerItem();
    List(name, "Columns", ".Caption", t->columnCount(), [header](int i) { return header->text(i); },
         [header](int i, const QString& v) { header->setText(i, v); });
  }

  QStringList* const missing_;
  const TLanguageFile& file_;
  const QString section_;
  const QString hintSection_;
};

// Translates its window whenever that is shown or activated.
class TActivationTranslator : public QObject {
 public:
  // The window is the parent and deletes the filter along with itself.
  explicit TActivationTranslator(QWidget* window) : QObject(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
      // The cast holds because TranslateWhenActivated installs the filter on widgets only.
      TranslateWindow(static_cast<QWidget*>(watched));
    }
    // The event is passed on, so the window still handles being shown or activated.
    return false;
  }
};

}  // namespace

void KeepUntranslated(QObject* component) {
  if (component) component->setProperty(kKeepUntranslated, true);
}

void ShareCaption(QWidget* component, const QString& section, const QString& key) {
  // Joined as "section/key", the form SharedCaption splits again. The walk reads this mark on
  // buttons only.
  if (component) component->setProperty(kSharedCaption, section + QLatin1Char('/') + key);
}

void TranslateWhenActivated(QWidget* window) {
  // Call it once for a window: each call adds another filter and so another pass per event.
  if (window) window->installEventFilter(new TActivationTranslator(window));
}

void Translate(QWidget* window, const QString& filePath, const QString& section) {
  if (!window) return;
  // Held here until the walk is done, because the translator has only a reference to the file.
  const std::shared_ptr<const TLanguageFile> file = SharedLanguageFile(filePath);
  TTranslator translator(*file, section);
  translator.Window(window);
  translator.Children(window);
  // New texts on hidden pages leave those pages' layouts as they were until the page shows, and
  // the window would grow then: it is laid out again from every layout now.
  for (QLayout* layout : window->findChildren<QLayout*>()) layout->invalidate();
  // Activating the window's layout now applies the new size needs at once instead of at some later
  // event.
  if (window->layout()) window->layout()->activate();
}

QStringList UntranslatedTexts(QWidget* window, const QString& filePath, const QString& section) {
  QStringList missing;
  if (!window) return missing;
  const std::shared_ptr<const TLanguageFile> file = SharedLanguageFile(filePath);
  // Passing the list puts the translator in collecting mode, so the window's texts stay unchanged.
  TTranslator collector(*file, section, &missing);
  collector.Window(window);
  collector.Children(window);
  return missing;
}

void TranslateWindow(QWidget* window) {
  // The window's object name is its section. The file path is asked for on every call, so a path
  // that has changed takes effect at the next activation.
  if (window) Translate(window, LanguageFilePath(), window->objectName());
}

}  // namespace stikora
