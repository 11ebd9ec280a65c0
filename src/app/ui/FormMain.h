#pragma once

#include <QMainWindow>

class QMdiArea;

namespace stikora {

// The designer's main window: a frame around the open label documents.
class TFormMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TFormMain(QWidget* parent = nullptr);

  QMdiArea* MdiArea() const { return mdiArea_; }

 private:
  QMdiArea* mdiArea_;
};

}  // namespace stikora
