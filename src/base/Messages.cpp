#include "base/Messages.h"

#include "base/Language.h"
#include "base/LanguageFile.h"

namespace stikora {

// Read at the moment of use from the active language file; the parsed file is shared and only
// read again when the language or the file changes.
QString Msg(const QString& section, const QString& key, const QString& fallback) {
  return SharedLanguageFile(LanguageFilePath())->Value(section, key, fallback);
}

}  // namespace stikora
