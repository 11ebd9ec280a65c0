#include "data/LegacyText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace stikora {

QByteArray LegacyEncode(const QString& text) {
  QStringEncoder enc("GBK");
  if (!enc.isValid()) return text.toLatin1();
  return enc.encode(text);
}

QString LegacyDecode(const QByteArray& bytes) {
  QStringDecoder dec("GBK");
  if (!dec.isValid()) return QString::fromLatin1(bytes);
  return dec.decode(bytes);
}

QString LegacyLeft(const QString& text, int maxBytes) {
  if (maxBytes <= 0) return {};
  int used = 0;
  qsizetype i = 0;
  for (; i < text.size(); ++i) {
    const int width = LegacyEncode(text.mid(i, 1)).size();
    if (used + width > maxBytes) break;
    used += width;
  }
  return text.left(i);
}

}  // namespace stikora
