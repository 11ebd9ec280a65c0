#pragma once

#include <QString>
#include <functional>

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QTabWidget;

namespace stikora {

// The buttons every property dialog has: "确定" (btnOk), "取消" (btnCancel) and a help button
// (btnHelp); OK accepts, Cancel rejects, and the help button and F1 show the help topic.
QDialogButtonBox* AddDialogButtons(QDialog* dialog, const QString& helpTopic);

// Gives the OK, Cancel, Help and Close buttons of a button box (standard buttons, or buttons by
// their accept, reject and help roles) the captions every dialog shares, from the language
// file's "All" section, and names the unnamed ones btnOk, btnCancel, btnHelp and btnClose. A
// dialog's own section may still name them differently.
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
