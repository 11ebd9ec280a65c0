#pragma once

#include <QDialogButtonBox>
#include <QString>
#include <functional>

class QAbstractButton;
class QDialog;
class QPushButton;
class QTabWidget;

namespace stikora {

// The buttons every property dialog has: "确定" (btnOk), "取消" (btnCancel) and a help button
// (btnHelp); OK accepts, Cancel rejects, and the help button and F1 show the help topic.
QDialogButtonBox* AddDialogButtons(QDialog* dialog, const QString& helpTopic);

// Gives a button of a standard kind (OK, Cancel, Help, Close, Yes, No, Retry, Abort, Ignore) the
// caption every dialog and message box shares, from the language file's "All" section, and names
// it btnOk, btnCancel, … when it has no name yet. False for any other kind, which is left alone.
bool ShareButtonCaption(QAbstractButton* button, QDialogButtonBox::StandardButton kind);

// That shared caption alone, for dialogs that take their button texts as strings; empty for a
// kind no dialog shares.
QString SharedButtonText(QDialogButtonBox::StandardButton kind);

// Gives the standard buttons of a button box, and its other buttons by their accept, reject and
// help roles, those shared captions and names. A dialog's own section may still name them
// differently.
void ShareButtonCaptions(QDialogButtonBox* box);

// The frame of a property dialog with tab pages: the tab widget (named `tabsName`, its pages to
// be added by the caller) above the dialog buttons, whose OK button (named "BitBtnOK") runs
// `okClicked` instead of accepting, so the dialog can check its fields first.
struct TTabbedDialog {
  QTabWidget* pages;
  QPushButton* ok;
};
TTabbedDialog AddTabbedDialogFrame(QDialog* dialog, const char* tabsName, const QString& helpTopic,
                                   std::function<void()> okClicked);

// Gives a widget the component name its translations are keyed by.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

}  // namespace stikora
