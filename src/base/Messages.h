#pragma once

#include <QString>
#include <initializer_list>

namespace stikora {

// Looks up an interface text by section and key in the chosen language file at the moment of
// use; returns fallback when the file has no such entry.
QString Msg(const QString& section, const QString& key, const QString& fallback = QString());

// The caption of the boxes that tell of a failure ("All"/"cuowu").
QString ErrorCaption();

// Puts numbers into a language text's "%f" / "%.Nf" places in order ("%%" is a percent sign).
// Language files are outside input: nothing but those places is interpreted.
QString FormatNumbers(const QString& format, std::initializer_list<double> values);

}  // namespace stikora
