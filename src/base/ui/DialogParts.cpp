#include "base/ui/DialogParts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/Messages.h"
#include "base/ui/HelpTopic.h"
#include "base/ui/Translate.h"

namespace stikora {
namespace {

enum class TSharedButton { None, Ok, Cancel, Help, Close };

TSharedButton SharedKind(const QDialogButtonBox* box, QAbstractButton* b) {
  switch (box->standardButton(b)) {
    case QDialogButtonBox::Ok: return TSharedButton::Ok;
    case QDialogButtonBox::Cancel: return TSharedButton::Cancel;
    case QDialogButtonBox::Help: return TSharedButton::Help;
    case QDialogButtonBox::Close: return TSharedButton::Close;
    case QDialogButtonBox::NoButton: break;
    default: return TSharedButton::None;
  }
  switch (box->buttonRole(b)) {
    case QDialogButtonBox::AcceptRole: return TSharedButton::Ok;
    case QDialogButtonBox::RejectRole: return TSharedButton::Cancel;
    case QDialogButtonBox::HelpRole: return TSharedButton::Help;
    default: return TSharedButton::None;
  }
}

}  // namespace

void ShareButtonCaptions(QDialogButtonBox* box) {
  for (QAbstractButton* b : box->buttons()) {
    const char* name = nullptr;
    const char* key = nullptr;
    QString text;
    switch (SharedKind(box, b)) {
      case TSharedButton::Ok:
        name = "btnOk", key = "queding", text = Msg(QStringLiteral("All"), QStringLiteral("queding"), QStringLiteral("确定"));
        break;
      case TSharedButton::Cancel:
        name = "btnCancel", key = "quxiao", text = Msg(QStringLiteral("All"), QStringLiteral("quxiao"), QStringLiteral("取消"));
        break;
      case TSharedButton::Help:
        name = "btnHelp", key = "bangzhu", text = Msg(QStringLiteral("All"), QStringLiteral("bangzhu"), QStringLiteral("帮助"));
        break;
      case TSharedButton::Close:
        name = "btnClose", key = "guanbi", text = Msg(QStringLiteral("All"), QStringLiteral("guanbi"), QStringLiteral("关闭"));
        break;
      case TSharedButton::None: continue;
    }
    if (b->objectName().isEmpty()) b->setObjectName(QLatin1String(name));
    b->setText(text);
    ShareCaption(b, QStringLiteral("All"), QLatin1String(key));
  }
}

QDialogButtonBox* AddDialogButtons(QDialog* dialog, const QString& helpTopic) {
  auto* box = new QDialogButtonBox(dialog);
  QPushButton* ok = box->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnOk"));
  ok->setDefault(true);
  box->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
  QPushButton* help = box->addButton(QStringLiteral("帮助"), QDialogButtonBox::HelpRole);
  help->setObjectName(QStringLiteral("btnHelp"));
  ShareButtonCaptions(box);
  // Only OK may take the Enter key of the window.
  for (QAbstractButton* b : box->buttons()) static_cast<QPushButton*>(b)->setAutoDefault(b == ok);
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  auto showHelp = [dialog, helpTopic] { ShowHelpTopic(dialog, helpTopic); };
  QObject::connect(box, &QDialogButtonBox::helpRequested, dialog, showHelp);
  auto* f1 = new QShortcut(QKeySequence::HelpContents, dialog);
  QObject::connect(f1, &QShortcut::activated, dialog, showHelp);
  return box;
}

TTabbedDialog AddTabbedDialogFrame(QDialog* dialog, const char* tabsName, const QString& helpTopic,
                                   std::function<void()> okClicked) {
  auto* pages = new QTabWidget(dialog);
  pages->setObjectName(QLatin1String(tabsName));
  KeepUntranslated(pages);  // its pages are the tab sheets, each translated by its caption
  QDialogButtonBox* buttons = AddDialogButtons(dialog, helpTopic);
  QPushButton* ok = buttons->findChild<QPushButton*>(QStringLiteral("btnOk"));
  ok->setObjectName(QStringLiteral("BitBtnOK"));
  QObject::disconnect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, std::move(okClicked));
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(pages);
  layout->addWidget(buttons);
  return {pages, ok};
}

}  // namespace stikora
