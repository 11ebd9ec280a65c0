// The designer.
#include <QApplication>

#include "app/ui/FormMain.h"
#include "labelfile/LabelFile.h"
#include "Version.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Stikora"));
  QApplication::setApplicationVersion(QString::fromLatin1(stikora::kVersion));
  stikora::InstallLabelFileWriter();
  stikora::InstallObjectSnapshots();
  stikora::TFormMain window;
  if (!window.StartUp()) return 1;
  window.show();
  // A label named on the command line opens at once; any other argument is ignored.
  const QStringList args = QApplication::arguments();
  if (args.size() > 1 && args[1].endsWith(QStringLiteral(".zkf"), Qt::CaseInsensitive)) window.OpenLabel(args[1]);
  return QApplication::exec();
}
