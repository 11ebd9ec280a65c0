/*
 * Loads icons from the data folder by file name and puts command icons on tool bar actions.
 */
#include "base/ui/CommandIcons.h"

#include <QAction>
#include <QFile>
#include <QToolBar>

#include "base/Paths.h"

namespace stikora {
namespace {

QString IconFile(const QString& name) { return Paths::DataFile(QStringLiteral("icons/") + name); }

}  // namespace

QIcon CommandIcon(const QString& commandName) {
  // The action's object name is the file name without its ending, so renaming an action loses its
  // icon.
  const QString path = IconFile(commandName + QStringLiteral(".svg"));
  return commandName.isEmpty() || !QFile::exists(path) ? QIcon() : QIcon(path);
}

void SetToolBarIcons(QWidget* window) {
  // Actions must be added and named before this runs; one without a picture keeps the icon it had.
  for (QToolBar* bar : window->findChildren<QToolBar*>())
    for (QAction* action : bar->actions())
      if (const QIcon icon = CommandIcon(action->objectName()); !icon.isNull()) action->setIcon(icon);
}

QIcon ProgramIcon() {
  QIcon icon;
  // The renderings first, so that the icon shows also where no SVG reader is installed.
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(IconFile(QStringLiteral("stikora-%1.png").arg(size)), QSize(size, size));
  icon.addFile(IconFile(QStringLiteral("stikora.svg")));
  return icon;
}

}  // namespace stikora
