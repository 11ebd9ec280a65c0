// The designer's answers to the core's questions: message boxes, and an unseen entry for secrets.
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/ui/FormMain.h"

namespace stikora {
namespace {

// Answers the next modal input dialog: types `text` and confirms, or cancels when empty.
void AnswerInputDialog(const QString& text, QLineEdit::EchoMode* seenMode) {
  QTimer::singleShot(0, [text, seenMode] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    *seenMode = dialog->textEchoMode();
    if (text.isEmpty()) return dialog->reject();
    dialog->setTextValue(text);
    dialog->accept();
  });
}

TEST(MessageBoxPrompt, SecretsAreTypedUnseenAndCancelGivesNothing) {
  TMessageBoxPrompt prompt(nullptr);
  QLineEdit::EchoMode mode = QLineEdit::Normal;
  AnswerInputDialog(QStringLiteral("S3cret;x"), &mode);
  EXPECT_EQ(prompt.AskSecret(QStringLiteral("Password"), QStringLiteral("Password of guarded:")), "S3cret;x");
  EXPECT_EQ(mode, QLineEdit::Password);
  AnswerInputDialog(QString(), &mode);
  EXPECT_FALSE(prompt.AskSecret(QStringLiteral("Password"), QStringLiteral("Password of guarded:")).has_value());
}

}  // namespace
}  // namespace stikora
