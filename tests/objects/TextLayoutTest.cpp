#include <gtest/gtest.h>

#include <numeric>

#include "objects/TextLayout.h"

namespace stikora {
namespace {

TEST(TextLayout, SplitLines) {
  struct Case {
    QString text;
    QStringList lines;
  } cases[] = {
      {QStringLiteral("AB\r\nC"), {QStringLiteral("AB"), QStringLiteral("C")}},
      {QStringLiteral("AB\r\n"), {QStringLiteral("AB")}},  // a trailing CR LF adds no line
      {QString(), {QString()}},
      {QStringLiteral("A\r\n\r\nB"), {QStringLiteral("A"), QString(), QStringLiteral("B")}},
      {QStringLiteral("A\nB"), {QStringLiteral("A\nB")}},  // only CR LF separates lines
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(SplitTextLines(c.text), c.lines);
  }
  QString many;
  for (int i = 0; i < 150; ++i) many += QStringLiteral("x\r\n");
  EXPECT_EQ(SplitTextLines(many).size(), kMaxTextLines);
}

TEST(TextLayout, CharactersKeepSurrogatePairsWhole) {
  EXPECT_EQ(SplitCharacters(QStringLiteral("文A\U0001F600")),
            (QStringList{QStringLiteral("文"), QStringLiteral("A"), QStringLiteral("\U0001F600")}));
}

TEST(TextLayout, SpreadEvenlyCarriesTheRoundingError) {
  struct Case {
    double total;
    int n;
  } cases[] = {{7, 3}, {-5, 4}, {1, 10}, {0, 5}, {13.0, 1}, {2.5, 2}, {100, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    const std::vector<int> shares = SpreadEvenly(c.total, c.n);
    ASSERT_EQ(static_cast<int>(shares.size()), c.n);
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), static_cast<int>(std::lrint(c.total)));
    for (int s : shares) EXPECT_LE(std::abs(s - c.total / c.n), 1.0);  // never more than one off its share
  }
}

// Rows of a line whose characters are all `advance` wide with `gap` between them.
std::vector<QString> Wrap(const QString& line, int width, int advance = 10, int gap = 0) {
  const QStringList chars = SplitCharacters(line);
  const std::vector<int> advances(static_cast<size_t>(chars.size()), advance);
  const std::vector<int> gaps(static_cast<size_t>(chars.size()), gap);
  std::vector<QString> rows;
  for (const TParagraphRow& r : WrapParagraph(chars, advances, gaps, width))
    rows.push_back(chars.mid(r.first, r.count).join(QString()));
  return rows;
}

TEST(TextLayout, ParagraphWrapping) {
  using Rows = std::vector<QString>;
  // A word wider than the box breaks inside the word.
  EXPECT_EQ(Wrap(QStringLiteral("ABCDEFG"), 30), (Rows{QStringLiteral("ABC"), QStringLiteral("DEF"), QStringLiteral("G")}));
  // Break after the last space; the spaces that would start the next row are dropped.
  EXPECT_EQ(Wrap(QStringLiteral("AB CD  EF"), 50), (Rows{QStringLiteral("AB "), QStringLiteral("CD  "), QStringLiteral("EF")}));
  EXPECT_EQ(Wrap(QStringLiteral("AB CDEFGH"), 50), (Rows{QStringLiteral("AB "), QStringLiteral("CDEFG"), QStringLiteral("H")}));
  // Two-byte characters are single characters here.
  EXPECT_EQ(Wrap(QStringLiteral("文本字符"), 25), (Rows{QStringLiteral("文本"), QStringLiteral("字符")}));
  // A box narrower than one character still takes one per row.
  EXPECT_EQ(Wrap(QStringLiteral("AB"), 3), (Rows{QStringLiteral("A"), QStringLiteral("B")}));
  // Character spacing counts between characters, not after the last one.
  EXPECT_EQ(Wrap(QStringLiteral("ABCD"), 32, 10, 1), (Rows{QStringLiteral("ABC"), QStringLiteral("D")}));
  EXPECT_EQ(Wrap(QString(), 30), (Rows{QString()}));
}

TEST(TextLayout, RowWidthLeavesOutTrailingSpaces) {
  const QStringList chars = SplitCharacters(QStringLiteral("AB CD"));
  const std::vector<int> advances(5, 10), gaps(5, 2);
  const auto rows = WrapParagraph(chars, advances, gaps, 40);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].width, 22);  // "AB" without the space
  EXPECT_EQ(rows[1].width, 22);
}

}  // namespace
}  // namespace stikora
