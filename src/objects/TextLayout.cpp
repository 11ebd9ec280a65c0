#include "objects/TextLayout.h"

#include "objects/Units.h"

namespace stikora {

QStringList SplitTextLines(const QString& text) {
  QStringList lines = text.split(QStringLiteral("\r\n"));
  if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
  while (lines.size() > kMaxTextLines) lines.removeLast();
  return lines;
}

QStringList SplitCharacters(const QString& line) {
  QStringList chars;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const bool pair = line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate();
    chars << line.mid(i, pair ? 2 : 1);
    if (pair) ++i;
  }
  return chars;
}

std::vector<int> SpreadEvenly(double total, int n) {
  std::vector<int> shares(static_cast<size_t>(std::max(n, 0)), 0);
  long before = 0;
  for (int k = 0; k < n; ++k) {
    const long upTo = RoundHalfEven(total * (k + 1) / n);
    shares[static_cast<size_t>(k)] = static_cast<int>(upTo - before);
    before = upTo;
  }
  return shares;
}

namespace {

int RowWidth(const std::vector<int>& advances, const std::vector<int>& gaps, int first, int count) {
  int w = 0;
  for (int i = first; i < first + count; ++i) {
    w += advances[static_cast<size_t>(i)];
    if (i + 1 < first + count) w += gaps[static_cast<size_t>(i)];
  }
  return w;
}

bool IsSpace(const QString& c) { return c == QStringLiteral(" "); }

TParagraphRow MakeRow(const QStringList& chars, const std::vector<int>& advances, const std::vector<int>& gaps,
                      int first, int count) {
  int visible = count;
  while (visible > 0 && IsSpace(chars[first + visible - 1])) --visible;
  return {first, count, RowWidth(advances, gaps, first, visible)};
}

}  // namespace

std::vector<TParagraphRow> WrapParagraph(const QStringList& chars, const std::vector<int>& advances,
                                         const std::vector<int>& gaps, int width) {
  std::vector<TParagraphRow> rows;
  const int n = static_cast<int>(chars.size());
  int first = 0;
  while (first < n) {
    int count = 0;
    int used = 0;
    int lastSpace = -1;  // index of the last space inside the current row
    while (first + count < n) {
      const int i = first + count;
      const int add = advances[static_cast<size_t>(i)] + (count > 0 ? gaps[static_cast<size_t>(i - 1)] : 0);
      if (count > 0 && used + add > width) break;
      used += add;
      if (IsSpace(chars[i])) lastSpace = i;
      ++count;
    }
    int next = first + count;
    if (next < n && lastSpace > first) {
      count = lastSpace - first + 1;
      next = lastSpace + 1;
    }
    rows.push_back(MakeRow(chars, advances, gaps, first, count));
    // Spaces that would start the next row are dropped.
    while (next < n && IsSpace(chars[next])) ++next;
    first = next;
  }
  if (rows.empty()) rows.push_back({0, 0, 0});
  return rows;
}

}  // namespace stikora
