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

// A button every dialog has: its component name, its key in the language file's "All" section
// and its built-in text.
struct TSharedButton {
  const char* name;
  const char* key;
  const char* text;
};
constexpr TSharedButton kOk{"btnOk", "queding", "确定"};
constexpr TSharedButton kCancel{"btnCancel", "quxiao", "取消"};
constexpr TSharedButton kHelp{"btnHelp", "bangzhu", "帮助"};
constexpr TSharedButton kClose{"btnClose", "guanbi", "关闭"};

const TSharedButton* SharedKind(const QDialogButtonBox* box, QAbstractButton* b) {
  switch (box->standardButton(b)) {
    case QDialogButtonBox::Ok: return &kOk;
    case QDialogButtonBox::Cancel: return &kCancel;
    case QDialogButtonBox::Help: return &kHelp;
    case QDialogButtonBox::Close: return &kClose;
    case QDialogButtonBox::NoButton: break;
    default: return nullptr;
  }
  switch (box->buttonRole(b)) {
    case QDialogButtonBox::AcceptRole: return &kOk;
    case QDialogButtonBox::RejectRole: return &kCancel;
    case QDialogButtonBox::HelpRole: return &kHelp;
    default: return nullptr;
  }
}

}  // namespace

void ShareButtonCaptions(QDialogButtonBox* box) {
  for (QAbstractButton* b : box->buttons()) {
    const TSharedButton* shared = SharedKind(box, b);
    if (!shared) continue;
    if (b->objectName().isEmpty()) b->setObjectName(QLatin1String(shared->name));
    b->setText(Msg(QStringLiteral("All"), QLatin1String(shared->key), QString::fromUtf8(shared->text)));
    ShareCaption(b, QStringLiteral("All"), QLatin1String(shared->key));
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
