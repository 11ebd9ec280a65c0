#pragma once

#include <QString>

namespace stikora {

// Looks up an interface text by section and key in the chosen language file at the moment of
// use; returns fallback when the file has no such entry.
QString Msg(const QString& section, const QString& key, const QString& fallback = QString());

}  // namespace stikora
