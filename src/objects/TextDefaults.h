#pragma once

#include <QString>

namespace stikora {

// Font and first text of a new text object, which follow the interface language.
struct TTextDefaults {
  bool apply = false;  // false: the text keeps its constructor defaults
  QString FaceName;
  int TextFontSize = 0;  // cell height
  QString Text;
};

// Defaults for the language file base name ("English", "Portuguese", "Simplified",
// "Traditional"); any other language keeps the constructor defaults.
TTextDefaults TextDefaultsForLanguage(const QString& languageName);

}  // namespace stikora
