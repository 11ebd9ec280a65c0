#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include "database/DataConnection.h"

namespace stikora {

// While a query is read into memory: the wait cursor, and the program's windows kept painted
// between batches of rows (user input waits until the query is read).
class TBusyProgress {
 public:
  TBusyProgress() : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (active_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~TBusyProgress() {
    if (active_) QGuiApplication::restoreOverrideCursor();
  }
  TBusyProgress(const TBusyProgress&) = delete;
  TBusyProgress& operator=(const TBusyProgress&) = delete;

  TProgress Callback() const {
    return [](int) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      return true;
    };
  }

 private:
  bool active_;
};

}  // namespace stikora
