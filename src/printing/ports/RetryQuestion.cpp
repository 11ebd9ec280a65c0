#include "printing/ports/RetryQuestion.h"

namespace stikora {

TRetryQuestion RetryQuestionFor(int languageCode) {
  switch (languageCode) {
    case 0:
      return {QStringLiteral("提示"), QStringLiteral("发送出错，需要重新发送吗？")};
    case 1:
      return {QStringLiteral("Error"), QStringLiteral("The data could not be sent. Send it again?")};
    case 5:
      return {QStringLiteral("erro"), QStringLiteral("Erro ao enviar dados enviar novamemte?")};
    default:
      return {QStringLiteral("提示"), QStringLiteral("髮送錯誤，需要重新髮送嗎？")};
  }
}

}  // namespace stikora
