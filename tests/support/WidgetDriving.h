#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

namespace stikora::test {

// While it lives, closes every message box that comes up, recording its text, and hands any
// other modal dialog to `onDialog` (which must end it). Message boxes are answered with
// `answer`.
class TModalAnswers : public QObject {
 public:
  explicit TModalAnswers(QMessageBox::StandardButton answer = QMessageBox::Ok) : answer_(answer) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }

  QStringList texts;
  std::function<void(QDialog*)> onDialog;

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      texts << box->text();
      box->done(answer_);
    } else if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && onDialog) {
      onDialog(dialog);
    }
  }

  QMessageBox::StandardButton answer_;
  QTimer timer_;
};

// Gives an edit the focus and types over its whole text as a user would (select all, then
// the keys); an empty string deletes the text.
inline void Retype(QWidget* edit, const QString& keys) {
  edit->setFocus(Qt::TabFocusReason);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  if (keys.isEmpty())
    QTest::keyClick(edit, Qt::Key_Delete);
  else
    QTest::keyClicks(edit, keys);
}

// Shows a window and waits until it is the active one, so that focus moves as for a user.
inline bool ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

}  // namespace stikora::test
