/*
 * Builds the button row and the tabbed frame that dialogs share, with captions from the language
 * file. One table ties each standard button to its component name, language key and built-in text,
 * and the caption functions look buttons up there. AddDialogButtons makes the row and wires it to
 * the dialog; AddTabbedDialogFrame starts from that row, then changes what OK does and lays out
 * the whole dialog.
 */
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

// A button every dialog or message box may have: its kind, its component name, its key in the
// language file's "All" section and its built-in text.
struct TSharedButton {
  QDialogButtonBox::StandardButton kind;
  const char* name;
  const char* key;
  const char* text;
};
// At most one row per kind, as the search stops at the first match. The texts are UTF-8, which
// SharedText relies on.
constexpr TSharedButton kSharedButtons[] = {
    {QDialogButtonBox::Ok, "btnOk", "queding", "确定"},
    {QDialogButtonBox::Cancel, "btnCancel", "quxiao", "取消"},
    {QDialogButtonBox::Help, "btnHelp", "bangzhu", "帮助"},
    {QDialogButtonBox::Close, "btnClose", "guanbi", "关闭"},
    {QDialogButtonBox::Yes, "btnYes", "shi", "是(&Y)"},
    {QDialogButtonBox::No, "btnNo", "fou", "否(&N)"},
    {QDialogButtonBox::Retry, "btnRetry", "chongshi", "重试(&R)"},
    {QDialogButtonBox::Abort, "btnAbort", "zhongzhi", "中止(&A)"},
    {QDialogButtonBox::Ignore, "btnIgnore", "hulue", "忽略(&I)"},
};

const TSharedButton* SharedButton(QDialogButtonBox::StandardButton kind) {
  for (const TSharedButton& shared : kSharedButtons)
    if (shared.kind == kind) return &shared;
  return nullptr;
}

QString SharedText(const TSharedButton& shared) {
  return Msg(QStringLiteral("All"), QLatin1String(shared.key), QString::fromUtf8(shared.text));
}

// A button added with a text and a role has no standard kind, so its role decides: the accept role
// counts as OK. Other roles give null, and such a button keeps its own caption.
const TSharedButton* SharedKind(const QDialogButtonBox* box, QAbstractButton* b) {
  const QDialogButtonBox::StandardButton kind = box->standardButton(b);
  if (kind != QDialogButtonBox::NoButton) return SharedButton(kind);
  switch (box->buttonRole(b)) {
    case QDialogButtonBox::AcceptRole: return SharedButton(QDialogButtonBox::Ok);
    case QDialogButtonBox::RejectRole: return SharedButton(QDialogButtonBox::Cancel);
    case QDialogButtonBox::HelpRole: return SharedButton(QDialogButtonBox::Help);
    default: return nullptr;
  }
}

}  // namespace

bool ShareButtonCaption(QAbstractButton* button, QDialogButtonBox::StandardButton kind) {
  const TSharedButton* shared = SharedButton(kind);
  if (!shared) return false;
  // A name given earlier is kept, so a dialog can name its buttons itself.
  if (button->objectName().isEmpty()) button->setObjectName(QLatin1String(shared->name));
  button->setText(SharedText(*shared));
  // Setting the text serves the present language; the section and key are handed on as well, so
  // that the caption stays tied to its entry.
  ShareCaption(button, QStringLiteral("All"), QLatin1String(shared->key));
  return true;
}

QString SharedButtonText(QDialogButtonBox::StandardButton kind) {
  const TSharedButton* shared = SharedButton(kind);
  return shared ? SharedText(*shared) : QString();
}

void ShareButtonCaptions(QDialogButtonBox* box) {
  for (QAbstractButton* b : box->buttons())
    if (const TSharedButton* shared = SharedKind(box, b)) ShareButtonCaption(b, shared->kind);
}

// The dialog owns the row, but the caller must still place it in a layout.
QDialogButtonBox* AddDialogButtons(QDialog* dialog, const QString& helpTopic) {
  auto* box = new QDialogButtonBox(dialog);
  QPushButton* ok = box->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnOk"));
  ok->setDefault(true);
  box->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
  QPushButton* help = box->addButton(QStringLiteral("帮助"), QDialogButtonBox::HelpRole);
  help->setObjectName(QStringLiteral("btnHelp"));
  // Needs the buttons with their roles in place; it replaces the texts given above with those of
  // the language file.
  ShareButtonCaptions(box);
  // Only OK may take the Enter key of the window.
  for (QAbstractButton* b : box->buttons()) static_cast<QPushButton*>(b)->setAutoDefault(b == ok);
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // The help button and the help key share this action. It copies the topic, and with the dialog
  // as context the connections end when the dialog goes.
  auto showHelp = [dialog, helpTopic] { ShowHelpTopic(dialog, helpTopic); };
  QObject::connect(box, &QDialogButtonBox::helpRequested, dialog, showHelp);
  auto* f1 = new QShortcut(QKeySequence::HelpContents, dialog);
  QObject::connect(f1, &QShortcut::activated, dialog, showHelp);
  return box;
}

// The dialog must not have a layout yet, as this one installs its own. OK runs only okClicked,
// which has to close the dialog itself when the input is good; Cancel still rejects.
TTabbedDialog AddTabbedDialogFrame(QDialog* dialog, const char* tabsName, const QString& helpTopic,
                                   std::function<void()> okClicked) {
  auto* pages = new QTabWidget(dialog);
  pages->setObjectName(QLatin1String(tabsName));
  KeepUntranslated(pages);  // its pages are the tab sheets, each translated by its caption
  QDialogButtonBox* buttons = AddDialogButtons(dialog, helpTopic);
  // Found by the name AddDialogButtons gave it, so the search must come before the renaming.
  QPushButton* ok = buttons->findChild<QPushButton*>(QStringLiteral("btnOk"));
  ok->setObjectName(QStringLiteral("BitBtnOK"));
  // Without this, OK would also close the dialog by itself, whatever okClicked decides.
  QObject::disconnect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, std::move(okClicked));
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(pages);
  layout->addWidget(buttons);
  return {pages, ok};
}

}  // namespace stikora
