#pragma once

#include <QString>
#include <optional>

namespace stikora {

// How core code asks the user something. The designer answers with message boxes,
// stikora-cli with its options, tests with scripted answers.
class TUserPrompt {
 public:
  enum class Answer { Yes, No, Cancel, Ok, Retry, Abort, Ignore };
  enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
  enum class Icon { None, Information, Warning, Error, Question };

  virtual ~TUserPrompt() = default;
  virtual Answer Ask(const QString& caption, const QString& text, Buttons buttons, Icon icon) = 0;
  // Asks for a secret such as a password, typed unseen; nothing when the user cancels or
  // nobody can answer (headless use).
  virtual std::optional<QString> AskSecret(const QString& caption, const QString& text) {
    (void)caption;
    (void)text;
    return std::nullopt;
  }
  // A message with only an OK button.
  void Tell(const QString& caption, const QString& text, Icon icon = Icon::Information) {
    Ask(caption, text, Buttons::Ok, icon);
  }
};

}  // namespace stikora
