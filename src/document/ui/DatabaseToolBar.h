#pragma once

#include <QToolBar>

#include "document/ui/ActiveDocument.h"

class QAction;

namespace stikora {

class TLabelDocument;

// The main window's database tool bar: create or modify the data source, choose records,
// disconnect, and the navigator (first, prior, next, last) over the active document's query.
class TDatabaseToolBar : public QToolBar {
  Q_OBJECT

 public:
  explicit TDatabaseToolBar(QWidget* parent = nullptr);

  // The document the bar works on (the active one), or nullptr. When an owner (the document's
  // window) is given, the bar lets go of the document as soon as the owner is destroyed.
  void SetDocument(TLabelDocument* document, QObject* owner = nullptr);
  TLabelDocument* Document() const { return document_.Get(); }
  // Re-reads the enabling from the document: choose records and disconnect when it has
  // database fields, the navigator from the current record.
  void Refresh();

  QAction* EditAction() const { return edit_; }          // ToolButton5
  QAction* ChooseAction() const { return choose_; }      // ToolButton6
  QAction* DisconnectAction() const { return disconnect_; }  // ToolButton9
  QAction* FirstAction() const { return first_; }
  QAction* PriorAction() const { return prior_; }
  QAction* NextAction() const { return next_; }
  QAction* LastAction() const { return last_; }

  // The button actions, callable from tests.
  void EditClick();
  void ChooseClick();
  void DisconnectClick();
  void Navigate(QAction* button);

 private:
  void RefreshNavigator();

  TActiveDocument document_;
  QAction* edit_;
  QAction* choose_;
  QAction* disconnect_;
  QAction* first_;
  QAction* prior_;
  QAction* next_;
  QAction* last_;
};

}  // namespace stikora
