#include "base/ui/HelpTopic.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

#include "base/Paths.h"

namespace stikora {

void ShowHelpTopic(QWidget* parent, const QString& topic) {
  auto* viewer = new QTextBrowser(parent);
  viewer->setWindowFlag(Qt::Window);
  viewer->setAttribute(Qt::WA_DeleteOnClose);
  viewer->setObjectName(QStringLiteral("HelpViewer"));
  viewer->setWindowTitle(topic);
  viewer->resize(560, 480);
  const QString path = Paths::DataFile(QStringLiteral("help/") + topic);
  if (QFileInfo::exists(path))
    viewer->setSource(QUrl::fromLocalFile(path));
  else
    viewer->setPlainText(topic + QStringLiteral(": this help page is not installed."));
  viewer->show();
}

}  // namespace stikora
