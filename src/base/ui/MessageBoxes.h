#pragma once

#include <QMessageBox>
#include <QString>
#include <optional>

class QWidget;

namespace stikora {

// Message boxes and prompts whose buttons carry the captions every dialog shares (the language
// file's "All" section) instead of the toolkit's own English ones. Every message box of the
// program is made here or handed to ShareButtonCaptions before it is shown.

// Shows a modal message box and returns the button pressed (its escape button, Cancel or No,
// when the box is closed otherwise).
QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                           const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// The box a dialog shows when it refuses a value or an action: captioned "All"/"tishi", with the
// information icon and an OK button.
void ShowInformation(QWidget* parent, const QString& text);

// Gives the standard buttons of a box built by the caller the shared captions.
void ShareButtonCaptions(QMessageBox& box);

// Asks for one line typed unseen (a password); nothing when the user cancels.
std::optional<QString> AskHiddenText(QWidget* parent, const QString& caption, const QString& text);

}  // namespace stikora
