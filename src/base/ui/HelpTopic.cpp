#include "base/ui/HelpTopic.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include "base/Language.h"
#include "base/Paths.h"

namespace stikora {
namespace {

// The help pages come in English and Chinese; the Chinese ones serve the three Chinese
// interfaces, the English ones everything else.
QString HelpPage(const QString& topic) {
  const int index = LanguageIndex();
  const bool chinese = index == 0 || index == 2 || index == 3;
  const QString first = Paths::DataFile(QStringLiteral("help/%1/").arg(chinese ? "zh" : "en") + topic);
  if (QFileInfo::exists(first)) return first;
  const QString other = Paths::DataFile(QStringLiteral("help/%1/").arg(chinese ? "en" : "zh") + topic);
  return QFileInfo::exists(other) ? other : QString();
}

}  // namespace

void ShowHelpTopic(QWidget* parent, const QString& topic) {
  // One viewer per window: a new topic replaces the page shown.
  auto* viewer = parent ? parent->findChild<QTextBrowser*>(QStringLiteral("HelpViewer"), Qt::FindDirectChildrenOnly)
                        : nullptr;
  if (!viewer) {
    viewer = new QTextBrowser(parent);
    viewer->setWindowFlag(Qt::Window);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setObjectName(QStringLiteral("HelpViewer"));
    viewer->setOpenLinks(true);
    viewer->resize(640, 520);
  }
  const QString path = HelpPage(topic);
  if (!path.isEmpty()) {
    viewer->setSource(QUrl::fromLocalFile(path));
    viewer->setWindowTitle(viewer->documentTitle().isEmpty() ? topic : viewer->documentTitle());
  } else {
    viewer->setWindowTitle(topic);
    viewer->setPlainText(topic + QStringLiteral(": this help page is not installed."));
  }
  viewer->show();
  viewer->raise();
}

}  // namespace stikora
