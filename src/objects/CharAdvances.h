#pragma once

#include <QFont>
#include <QStringList>
#include <vector>

namespace stikora {

// The advance of each character in the font, measured one by one as QFontMetrics measures a
// string of that character alone. Measurements are kept per font and character (a label prints
// the same few characters over and over; shaping each anew is slow), a bounded number of them.
std::vector<int> CharAdvances(const QFont& font, const QStringList& chars);

}  // namespace stikora
