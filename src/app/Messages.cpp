#include "app/Messages.h"

namespace stikora {

// Until language files are read, every text is its built-in default.
QString Msg(const QString& section, const QString& key, const QString& fallback) {
  Q_UNUSED(section);
  Q_UNUSED(key);
  return fallback;
}

}  // namespace stikora
