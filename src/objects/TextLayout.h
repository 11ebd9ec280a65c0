#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace stikora {

inline constexpr int kMaxTextLines = 101;

// Lines of a text split at CR LF (at most kMaxTextLines); a trailing CR LF adds no line, an
// empty text is one empty line.
QStringList SplitTextLines(const QString& text);

// The characters of a line one by one; a character outside the basic plane (a surrogate pair)
// stays whole, as a two-byte character of the code page does.
QStringList SplitCharacters(const QString& line);

// total split into n integer shares whose running sum follows total × k / n rounded, so the
// rounding error is carried on and the shares add up to Round(total) exactly.
std::vector<int> SpreadEvenly(double total, int n);

// One row of a wrapped paragraph: characters [first, first + count) of its line.
struct TParagraphRow {
  int first = 0;
  int count = 0;
  int width = 0;  // advances plus the gaps between the row's characters (trailing spaces excluded)
};

// Breaks one line into rows no wider than width. advances[i] is character i's advance,
// gaps[i] the space after it. On overflow the row is broken after its last space (the spaces
// that would start the next row are dropped), otherwise before the overflowing character; a
// row always takes at least one character.
std::vector<TParagraphRow> WrapParagraph(const QStringList& chars, const std::vector<int>& advances,
                                         const std::vector<int>& gaps, int width);

}  // namespace stikora
