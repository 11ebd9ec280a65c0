#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMdiArea;
class QMenu;

namespace stikora {

// The open labels at the end of the Window menu: one entry per document window in the order
// they were opened, the active one checked; choosing an entry brings its window to the front.
class TWindowListMenu : public QObject {
  Q_OBJECT

 public:
  TWindowListMenu(QMdiArea* area, QMenu* menu);

  // The entries as the menu shows them now.
  const QList<QAction*>& Entries() const { return entries_; }
  // Builds the entries again from the open windows (their captions may have changed).
  void Rebuild();

 private:
  QMdiArea* area_;
  QMenu* menu_;
  QAction* separator_;
  QList<QAction*> entries_;
};

}  // namespace stikora
