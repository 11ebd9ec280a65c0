#pragma once

#include <QString>

namespace stikora {

// The question asked when a byte could not be sent, in the interface language.
struct TRetryQuestion {
  QString Caption;
  QString Text;
};

TRetryQuestion RetryQuestionFor(int languageCode);

}  // namespace stikora
