#pragma once

#include <QObject>

class QMdiArea;

namespace stikora {

// Keeps the keyboard on the label: whenever a document window becomes active, and whenever a
// dialog closes, the active document's workspace takes the focus, so that the arrow keys,
// Enter and Delete act on the selection without a click into the label first.
class TWorkspaceFocus : public QObject {
  Q_OBJECT

 public:
  explicit TWorkspaceFocus(QMdiArea* area);

  // The active document's workspace takes the focus, unless a dialog is still open.
  void FocusActiveWorkspace();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMdiArea* area_;
};

}  // namespace stikora
