#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;

namespace stikora {

// The buttons every property dialog has: "确定" (btnOk), "取消" (btnCancel) and a help button
// (btnHelp); OK accepts, Cancel rejects, and the help button and F1 show the help topic.
QDialogButtonBox* AddDialogButtons(QDialog* dialog, const QString& helpTopic);

// Gives a widget the component name its translations are keyed by.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

}  // namespace stikora
