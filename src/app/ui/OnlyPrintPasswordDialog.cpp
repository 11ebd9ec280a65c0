/*
 * Lets the user set, change or clear one of two passwords through the same three boxes, with the
 * check box choosing which. Reset() puts the boxes into their starting state from what the lock
 * holds, and accept() passes the texts to the lock in fixed steps: old password, unlocking,
 * comparison, storing. A step that fails shows a message and returns, which leaves the dialog
 * open. The dialog itself keeps no password beyond the texts in its boxes.
 */
#include "app/ui/OnlyPrintPasswordDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/PrintOnlyLock.h"
#include "base/Messages.h"
#include "base/UserPrompt.h"
#include "base/ui/DialogParts.h"
#include "base/ui/Translate.h"

namespace stikora {

TOnlyPrintPasswordDialog::TOnlyPrintPasswordDialog(TPrintOnlyLock& lock, TUserPrompt* prompt, QWidget* parent)
    : QDialog(parent),
      lock_(lock),
      prompt_(prompt),
      old_(Named(new QLineEdit(this), "EditOldPassword")),
      new_(Named(new QLineEdit(this), "EditNewPassword")),
      verify_(Named(new QLineEdit(this), "EditVerifyPassword")),
      admin_(Named(new QCheckBox(QStringLiteral("Administrator password"), this), "CBAdministrator")) {
  setObjectName(QStringLiteral("OnlyPrintPasswordDialog"));
  setWindowTitle(QStringLiteral("Set Olny Print Password.."));
  auto* form = new QFormLayout;
  const std::pair<QLineEdit*, const char*> rows[] = {
      {old_, "Old password:"}, {new_, "Entry password:"}, {verify_, "Verify password:"}};
  int n = 0;
  for (auto [edit, caption] : rows) {
    edit->setEchoMode(QLineEdit::Password);
    auto* label = new QLabel(QString::fromLatin1(caption), this);
    label->setObjectName(QStringLiteral("Label%1").arg(++n));
    label->setBuddy(edit);
    form->addRow(label, edit);
  }
  new_->setMaxLength(TPrintOnlyLock::kMaxLength);
  verify_->setMaxLength(TPrintOnlyLock::kMaxLength);
  // textEdited comes only from the user's typing, not from clear(), so Reset() can empty the boxes
  // without opening the new ones.
  connect(old_, &QLineEdit::textEdited, this, [this] {
    new_->setEnabled(true);
    verify_->setEnabled(true);
  });
  // Switching the target discards what was typed, since the old password may now be a different
  // one.
  connect(admin_, &QCheckBox::toggled, this, [this] { Reset(); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(admin_);
  layout->addWidget(AddDialogButtons(this, QStringLiteral("mima.htm")));
  // Read() has to come before Reset(), which asks the lock what is stored.
  lock_.Read();
  Reset();
  TranslateWhenActivated(this);
}

void TOnlyPrintPasswordDialog::Reset() {
  // The first administrator password of a station with a lock password asks for that one.
  const bool stored = lock_.HasPassword() || (admin_->isChecked() && lock_.HasAdminPassword());
  for (QLineEdit* e : {old_, new_, verify_}) e->clear();
  old_->setEnabled(stored);
  new_->setEnabled(!stored);
  verify_->setEnabled(!stored);
  (stored ? old_ : new_)->setFocus();
}

void TOnlyPrintPasswordDialog::Refuse() {
  // The prompt may be null; the refusal then shows no message, but accept() still stops.
  if (prompt_)
    prompt_->Tell(Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("Information")),
                  Msg(QStringLiteral("All"), QStringLiteral("message9"), QStringLiteral("Password error!")),
                  TUserPrompt::Icon::Warning);
}

void TOnlyPrintPasswordDialog::accept() {
  const bool admin = admin_->isChecked();
  const QString old = old_->text();
  // Checked even when the old box is disabled; its text is then empty, and the lock decides on
  // that.
  const bool oldAccepted = admin ? lock_.AllowsAdminChange(old) : lock_.Accepts(old);
  if (!oldAccepted) {
    Refuse();
    return;
  }
  // Either password proves the right to open the lock.
  if (!admin || lock_.HasPassword()) lock_.SetUnlocked(true);
  // Comes after unlocking, so a mismatch keeps the dialog open but leaves the station unlocked.
  if (new_->text() != verify_->text()) {
    Refuse();
    return;
  }
  QString error;
  // The lock supplies the error text, which is shown as it is.
  if (!(admin ? lock_.SetAdminPassword(new_->text(), &error) : lock_.Store(new_->text(), &error))) {
    if (prompt_) prompt_->Tell(Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("Information")), error,
                               TUserPrompt::Icon::Warning);
    return;
  }
  // The callback is optional, and calling an empty std::function would throw.
  if (onChanged_) onChanged_();
  QDialog::accept();
}

}  // namespace stikora
