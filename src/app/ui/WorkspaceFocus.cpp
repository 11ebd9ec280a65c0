#include "app/ui/WorkspaceFocus.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "document/ui/ChildForm.h"
#include "objects/ui/OAWorkspace.h"

namespace stikora {

TWorkspaceFocus::TWorkspaceFocus(QMdiArea* area) : QObject(area), area_(area) {
  connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    if (window) FocusActiveWorkspace();
  });
  // Every dialog of the program, whoever opened it: its end hands the keyboard back.
  qApp->installEventFilter(this);
}

void TWorkspaceFocus::FocusActiveWorkspace() {
  if (QApplication::activeModalWidget()) return;
  // The current window even while the main window is not active yet: its workspace is then
  // the one that takes the keys once the main window is active again.
  QMdiSubWindow* window = area_->currentSubWindow();
  auto* child = window ? qobject_cast<TChildForm*>(window->widget()) : nullptr;
  if (child && child->isVisible()) child->Workspace()->setFocus(Qt::ActiveWindowFocusReason);
}

bool TWorkspaceFocus::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched->isWidgetType()) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    // After the dialog's own code has run: the command that opened it may still be working.
    if (dialog && dialog->isModal()) QTimer::singleShot(0, this, [this] { FocusActiveWorkspace(); });
  }
  return false;
}

}  // namespace stikora
