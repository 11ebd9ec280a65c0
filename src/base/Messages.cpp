#include "base/Messages.h"

#include "base/Language.h"
#include "base/LanguageFile.h"

namespace stikora {

// Read at the moment of use from the active language file; the parsed file is shared and only
// read again when the language or the file changes.
QString Msg(const QString& section, const QString& key, const QString& fallback) {
  return SharedLanguageFile(LanguageFilePath())->Value(section, key, fallback);
}

QString ErrorCaption() { return Msg(QStringLiteral("All"), QStringLiteral("cuowu"), QStringLiteral("Error")); }

QString FormatNumbers(const QString& format, std::initializer_list<double> values) {
  QString out;
  auto next = values.begin();
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c != QLatin1Char('%') || i + 1 >= format.size()) {
      out += c;
      continue;
    }
    if (format[i + 1] == QLatin1Char('%')) {
      out += QLatin1Char('%');
      ++i;
      continue;
    }
    // %f or %.<digits>f
    qsizetype j = i + 1;
    int precision = 6;
    if (format[j] == QLatin1Char('.')) {
      precision = 0;
      ++j;
      while (j < format.size() && format[j].isDigit() && precision < 20) precision = precision * 10 + format[j++].digitValue();
    }
    if (j < format.size() && format[j] == QLatin1Char('f') && next != values.end()) {
      out += QString::number(*next++, 'f', precision);
      i = j;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace stikora
