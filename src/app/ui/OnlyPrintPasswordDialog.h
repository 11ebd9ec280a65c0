#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;

namespace stikora {

class TPrintOnlyLock;
class TUserPrompt;

// Sets, changes or clears the print-only password. With a password stored only the old
// password box is open, and typing into it opens the two new ones; with none only the new ones
// are open. OK checks the old password (the stored one or the administrator's), unlocks the
// station for this run, checks that the two new ones agree and stores the new one (empty removes
// the lock). The check box "Administrator password" makes the same three boxes set the
// administrator password instead; the old password is then the administrator's, or, for the
// first one on a station with a lock password, the lock password.
class TOnlyPrintPasswordDialog : public QDialog {
  Q_OBJECT

 public:
  TOnlyPrintPasswordDialog(TPrintOnlyLock& lock, TUserPrompt* prompt, QWidget* parent = nullptr);

  QLineEdit* OldPassword() const { return old_; }
  QLineEdit* NewPassword() const { return new_; }
  QLineEdit* VerifyPassword() const { return verify_; }
  QCheckBox* Administrator() const { return admin_; }

  // Runs after a password was stored: the main window opens its commands again.
  void SetOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

  void accept() override;

 private:
  // The boxes as the stored password allows; called on opening and on switching the target.
  void Reset();
  void Refuse();

  TPrintOnlyLock& lock_;
  TUserPrompt* prompt_;
  QLineEdit* old_;
  QLineEdit* new_;
  QLineEdit* verify_;
  QCheckBox* admin_;
  std::function<void()> onChanged_;
};

}  // namespace stikora
