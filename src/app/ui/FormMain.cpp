#include "app/ui/FormMain.h"

#include <QMdiArea>

namespace stikora {

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)) {
  setWindowTitle(QStringLiteral("Stikora"));
  setCentralWidget(mdiArea_);
  resize(1024, 720);
}

}  // namespace stikora
