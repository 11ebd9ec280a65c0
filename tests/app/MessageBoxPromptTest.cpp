// The designer's answers to the core's questions: message boxes, and an unseen entry for secrets.
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

#include "app/ui/FormMain.h"
#include "base/Language.h"
#include "base/ui/MessageBoxes.h"

namespace stikora {
namespace {

// Answers the next modal input dialog: types `text` and confirms, or cancels when empty.
void AnswerInputDialog(const QString& text, QLineEdit::EchoMode* seenMode) {
  // The dialog blocks its caller, so this must be armed before the call that opens it. The zero
  // timer then fires inside the dialog's own event loop; armed afterwards, it would come too late
  // to end the dialog.
  QTimer::singleShot(0, [text, seenMode] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    *seenMode = dialog->textEchoMode();
    // An empty text stands for Cancel here, so this helper cannot confirm an empty entry.
    if (text.isEmpty()) return dialog->reject();
    dialog->setTextValue(text);
    dialog->accept();
  });
}

TEST(MessageBoxPrompt, SecretsAreTypedUnseenAndCancelGivesNothing) {
  TMessageBoxPrompt prompt(nullptr);
  // Starts as Normal so that the later check for Password can pass only if the dialog really
  // reported it.
  QLineEdit::EchoMode mode = QLineEdit::Normal;
  AnswerInputDialog(QStringLiteral("S3cret;x"), &mode);
  EXPECT_EQ(prompt.AskSecret(QStringLiteral("Password"), QStringLiteral("Password of guarded:")), "S3cret;x");
  EXPECT_EQ(mode, QLineEdit::Password);
  AnswerInputDialog(QString(), &mode);
  // The answer is an optional: a cancelled dialog gives no value, which callers can tell from a
  // text.
  EXPECT_FALSE(prompt.AskSecret(QStringLiteral("Password"), QStringLiteral("Password of guarded:")).has_value());
}

using B = QMessageBox::StandardButton;
using ButtonTexts = std::map<int, QString>;  // standard button -> caption

// The captions the shipped Chinese and Portuguese language files give the shared buttons.
struct TSpokenButtons {
  // The index passed to SetLanguageIndex(), which selects the captions the boxes are expected to
  // show.
  int language;
  ButtonTexts texts;
};
// The & marks the shortcut letter in a button's text and is compared along with the rest, so a
// caption that lost its shortcut also fails.
const TSpokenButtons kSpoken[] = {
    {0,
     {{B::Ok, QStringLiteral("确定")},
      {B::Cancel, QStringLiteral("取消")},
      {B::Yes, QStringLiteral("是(&Y)")},
      {B::No, QStringLiteral("否(&N)")},
      {B::Retry, QStringLiteral("重试(&R)")},
      {B::Abort, QStringLiteral("中止(&A)")},
      {B::Ignore, QStringLiteral("忽略(&I)")}}},
    {5,
     {{B::Ok, QStringLiteral("OK")},
      {B::Cancel, QStringLiteral("Cancelar")},
      {B::Yes, QStringLiteral("&Sim")},
      {B::No, QStringLiteral("&Não")},
      {B::Retry, QStringLiteral("&Repetir")},
      {B::Abort, QStringLiteral("&Anular")},
      {B::Ignore, QStringLiteral("&Ignorar")}}},
};

// Remembers the language at construction and restores it after the test, because the index is
// shared by the whole program.
struct SpokenMessageBoxes : ::testing::Test {
  void TearDown() override { SetLanguageIndex(language); }
  int language = LanguageIndex();
};

// Reads the buttons of the next modal message box and presses `press` on it.
void PressInNextBox(B press, ButtonTexts* seen) {
  // Must be armed before the box opens, as with the input dialog. Captions are added to what
  // `seen` already holds, so several boxes can fill one map.
  QTimer::singleShot(0, [press, seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* b : box->buttons()) (*seen)[box->standardButton(b)] = b->text();
    // Clicking the real button ends the box, so the answer goes through the same conversion as a
    // user's click.
    box->button(press)->click();
  });
}

TEST_F(SpokenMessageBoxes, TheCoresQuestionsHaveButtonsOfTheInterfaceLanguage) {
  using TB = TUserPrompt::Buttons;
  using A = TUserPrompt::Answer;
  struct Question {
    TB buttons;
    B press;
    A answer;
  };
  // Together the six button sets show all seven captions of kSpoken. Abort is shown by the last
  // one but not pressed.
  const Question questions[] = {
      {TB::Ok, B::Ok, A::Ok},
      {TB::OkCancel, B::Cancel, A::Cancel},
      {TB::YesNo, B::No, A::No},
      {TB::YesNoCancel, B::Yes, A::Yes},
      {TB::RetryCancel, B::Retry, A::Retry},
      {TB::AbortRetryIgnore, B::Ignore, A::Ignore},
  };
  for (const TSpokenButtons& spoken : kSpoken) {
    SetLanguageIndex(spoken.language);
    TMessageBoxPrompt prompt(nullptr);
    // A new map for each language, so that captions left from the previous one cannot hide a
    // missing button.
    ButtonTexts seen;
    for (const Question& q : questions) {
      PressInNextBox(q.press, &seen);
      EXPECT_EQ(prompt.Ask(QStringLiteral("?"), QStringLiteral("Send again?"), q.buttons, TUserPrompt::Icon::Question),
                q.answer);
    }
    // Compared after all the questions, since no single box shows all the buttons. Comparing whole
    // maps catches missing and surplus buttons as well as wrong captions.
    EXPECT_EQ(seen, spoken.texts) << "language " << spoken.language;
  }
}

TEST_F(SpokenMessageBoxes, RefusalsAndThePasswordEntryHaveButtonsOfTheInterfaceLanguage) {
  for (const TSpokenButtons& spoken : kSpoken) {
    SetLanguageIndex(spoken.language);
    ButtonTexts seen;
    PressInNextBox(B::Ok, &seen);
    ShowInformation(nullptr, QStringLiteral("Select a variable in the list first."));
    // The expected map has one entry, so a second button in the box would fail too.
    EXPECT_EQ(seen, (ButtonTexts{{B::Ok, spoken.texts.at(B::Ok)}}));

    QStringList entryButtons;
    // The password entry is a QInputDialog without standardButton() lookups, so its captions are
    // read from the button box inside it, and the dialog is then rejected to let AskSecret()
    // return.
    QTimer::singleShot(0, [&entryButtons] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      for (QAbstractButton* b : dialog->findChild<QDialogButtonBox*>()->buttons()) entryButtons << b->text();
      dialog->reject();
    });
    TMessageBoxPrompt(nullptr).AskSecret(QStringLiteral("Password"), QStringLiteral("Password:"));
    // The order of buttons in a QDialogButtonBox depends on the platform's style, so both lists
    // are sorted before they are compared.
    entryButtons.sort();
    QStringList expected{spoken.texts.at(B::Ok), spoken.texts.at(B::Cancel)};
    expected.sort();
    EXPECT_EQ(entryButtons, expected) << "language " << spoken.language;
  }
}

}  // namespace
}  // namespace stikora
