/*
 * Runs the modal message box and the prompt for unseen text, giving their buttons the captions
 * shared through DialogParts before either is shown.
 */
#include "base/ui/MessageBoxes.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QLineEdit>

#include "base/Messages.h"
#include "base/ui/DialogParts.h"

namespace stikora {

QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                           const QString& text, QMessageBox::StandardButtons buttons) {
  // The box lives on the stack: exec() blocks until it is closed, and it is destroyed on return.
  QMessageBox box(icon, caption, text, buttons, parent);
  ShareButtonCaptions(box);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

void ShowInformation(QWidget* parent, const QString& text) {
  ShowMessageBox(parent, QMessageBox::Information,
                 Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("Information")), text);
}

void ShareButtonCaptions(QMessageBox& box) {
  // A message box's standard buttons have the values of the button box's.
  for (QAbstractButton* b : box.buttons())
    ShareButtonCaption(b, static_cast<QDialogButtonBox::StandardButton>(box.standardButton(b)));
}

std::optional<QString> AskHiddenText(QWidget* parent, const QString& caption, const QString& text) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(caption);
  dialog.setLabelText(text);
  dialog.setTextEchoMode(QLineEdit::Password);
  dialog.setOkButtonText(SharedButtonText(QDialogButtonBox::Ok));
  dialog.setCancelButtonText(SharedButtonText(QDialogButtonBox::Cancel));
  // An empty text confirmed with OK comes back as an empty string, so a caller can tell it from a
  // cancelled prompt.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

}  // namespace stikora
