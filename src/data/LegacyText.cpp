#include "data/LegacyText.h"

#include "base/LegacyCodePage.h"

namespace stikora {

QString LegacyLeft(const QString& text, int maxBytes) {
  if (maxBytes <= 0) return {};
  if (ToLegacy(text).size() <= maxBytes) return text;
  int used = 0;
  qsizetype i = 0;
  for (; i < text.size(); ++i) {
    const qsizetype width = text[i].isHighSurrogate() ? 2 : 1;
    const int bytes = static_cast<int>(ToLegacy(text.mid(i, width)).size());
    if (used + bytes > maxBytes) break;
    used += bytes;
    i += width - 1;
  }
  return text.left(i);
}

}  // namespace stikora
