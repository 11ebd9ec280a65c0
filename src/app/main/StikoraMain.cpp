// The designer.
#include <QApplication>

#include "app/SingleInstance.h"
#include "app/ui/FlashForm.h"
#include "app/ui/FormMain.h"
#include "labelfile/LabelFile.h"
#include "Version.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Stikora"));
  QApplication::setApplicationVersion(QString::fromLatin1(stikora::kVersion));
  const QStringList args = QApplication::arguments();
  // A designer already running for this user opens the label itself.
  if (stikora::TSingleInstance::HandOver(args.value(1))) return 0;
  if (qEnvironmentVariableIsEmpty("STIKORA_NO_SPLASH")) {
    stikora::TFlashForm splash;
    splash.exec();
  }
  stikora::InstallLabelFileWriter();
  stikora::InstallObjectSnapshots();
  stikora::TFormMain window;
  // A failed start-up ends the program with code 1 before the listener exists or the window is
  // shown.
  if (!window.StartUp()) return 1;
  // Declared after the window, so it is destroyed first: the callback given to Listen holds a
  // reference to window and must not run once that is gone.
  stikora::TSingleInstance instance;
  instance.Listen([&window](const QString& path) { window.ActivateAndOpen(path); });
  window.show();
  window.OpenStartLabel(args);
  return QApplication::exec();
}
