// The designer.
#include <QApplication>

#include "Version.h"
#include "app/ui/FormMain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Stikora"));
  QApplication::setApplicationVersion(QString::fromLatin1(stikora::kVersion));
  stikora::TFormMain window;
  if (!window.StartUp()) return 1;
  window.show();
  return QApplication::exec();
}
