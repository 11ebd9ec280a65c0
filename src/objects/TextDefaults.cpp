#include "objects/TextDefaults.h"

namespace stikora {

TTextDefaults TextDefaultsForLanguage(const QString& languageName) {
  struct Row {
    const char* language;
    const char* face;  // UTF-8
    int size;
    const char* text;  // UTF-8
  };
  static const Row kRows[] = {
      {"English", "Arial", 12, "Text"},
      {"Portuguese", "Arial", 12, "Texto"},
      {"Simplified", "宋体", 16, "文本字符"},
      {"Traditional", "宋體", 16, "文本字符"},
  };
  for (const Row& row : kRows)
    if (languageName == QLatin1String(row.language))
      return {true, QString::fromUtf8(row.face), row.size, QString::fromUtf8(row.text)};
  return {};
}

}  // namespace stikora
