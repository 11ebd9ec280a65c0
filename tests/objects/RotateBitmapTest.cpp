#include <gtest/gtest.h>

#include <QMap>

#include "objects/RotateBitmap.h"

namespace stikora {
namespace {

// Pictures as rows of letters; each letter is one colour, '.' the background, '_' white.
const QMap<QChar, QColor>& Palette() {
  static const QMap<QChar, QColor> p = [] {
    QMap<QChar, QColor> m;
    const QString letters = QStringLiteral("abcdefgh");
    for (int i = 0; i < letters.size(); ++i) m[letters[i]] = QColor(10 + i * 20, 200 - i * 20, 7 * i);
    m[QLatin1Char('.')] = QColor(1, 2, 3);
    m[QLatin1Char('_')] = Qt::white;
    return m;
  }();
  return p;
}

QImage FromArt(const QStringList& rows) {
  QImage img(rows[0].size(), rows.size(), QImage::Format_RGB888);
  for (int y = 0; y < rows.size(); ++y)
    for (int x = 0; x < rows[y].size(); ++x) img.setPixelColor(x, y, Palette()[rows[y][x]]);
  return img;
}

QStringList ToArt(const QImage& img) {
  QStringList rows;
  for (int y = 0; y < img.height(); ++y) {
    QString row;
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      QChar found = QLatin1Char('?');
      for (auto it = Palette().begin(); it != Palette().end(); ++it)
        if (it.value() == c) found = it.key();
      row += found;
    }
    rows << row;
  }
  return rows;
}

const QStringList kSource = {QStringLiteral("abcd"), QStringLiteral("efgh")};

TEST(RotateBitmap, RightAnglesAndNoTurn) {
  const QColor background = Palette()[QLatin1Char('.')];
  struct Case {
    int angle;
    QStringList expected;  // last row is the extra white row
  } cases[] = {
      {0, {"abcd", "efgh", "____"}},
      {360, {"abcd", "efgh", "____"}},
      {720, {"abcd", "efgh", "____"}},
      // Clockwise: the top-left pixel ends at the top-right.
      {90, {"ea", "fb", "gc", "hd", "__"}},
      {180, {"hgfe", "dcba", "____"}},
      {270, {"dh", "cg", "bf", "ae", "__"}},
      {450, {"ea", "fb", "gc", "hd", "__"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const QImage out = RotateBitmap(FromArt(kSource), c.angle, background);
    EXPECT_EQ(out.format(), QImage::Format_RGB888);
    EXPECT_EQ(ToArt(out), c.expected);
  }
}

TEST(RotateBitmap, OddAngleSamplesNearestWithTruncatedCoordinates) {
  // 30°: the turned 4 × 2 picture spans 4 × 4; corners outside the source take the background.
  // Pixel (0,1): x = trunc(0·cos + 1·sin − 0.732) = trunc(−0.232) = 0, y = trunc(cos + 0.268) = 1 → 'e'.
  const QImage out = RotateBitmap(FromArt(kSource), 30, Palette()[QLatin1Char('.')]);
  EXPECT_EQ(ToArt(out), (QStringList{"aab.", "eabc", ".fgc", "..gh", "____"}));
}

TEST(RotateBitmap, EmptySourceGivesAnEmptyPicture) {
  for (int angle : {0, 90, 33}) EXPECT_TRUE(RotateBitmap(QImage(), angle, Qt::black).isNull()) << angle;
  // One pixel turned by any angle is still that pixel, plus the white row.
  QImage dot(1, 1, QImage::Format_RGB888);
  dot.fill(Qt::red);
  const QImage out = RotateBitmap(dot, 45, Qt::black);
  ASSERT_EQ(out.size(), QSize(1, 2));
  EXPECT_EQ(out.pixelColor(0, 0), QColor(Qt::red));
}

}  // namespace
}  // namespace stikora
