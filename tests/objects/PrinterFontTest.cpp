#include <gtest/gtest.h>

#include "objects/OAText.h"
#include "objects/PrinterFont.h"
#include "objects/PrinterFontLayout.h"
#include "objects/ScreenPpi.h"
#include "TextTestSupport.h"

namespace stikora {
namespace {

using test::InkCount;

TEST(PrinterFont, GeneratedFilesHaveTheFullLayout) {
  for (int dpi : {203, 300}) {
    SCOPED_TRACE(dpi);
    const QByteArray data = PrinterFontFileData(dpi);
    ASSERT_EQ(data.size(), prnfont::FileSize(prnfont::CellsForDpi(dpi)));
    for (int font = 1; font <= 5; ++font) {
      const QImage a = PrinterFontPreview(QByteArray("A"), dpi, font, data);
      const QImage space = PrinterFontPreview(QByteArray(" "), dpi, font, data);
      EXPECT_GT(InkCount(a), 0) << "font " << font;
      EXPECT_EQ(InkCount(space), 0);
      // Nothing is drawn into the two spacing columns after the cell.
      const int w = prnfont::CellsForDpi(dpi)[font - 1].width;
      EXPECT_EQ(InkCount(a, QRect(w, 0, 2, a.height())), 0);
    }
  }
}

TEST(PrinterFont, CellSizesAndSkippedBytes) {
  const QByteArray data = PrinterFontFileData(203);
  struct Case {
    QByteArray bytes;
    int dpi;
    int font;
    QSize size;
  } cases[] = {
      {"AB", 203, 1, {2 * 10, 12}},
      {"AB", 300, 1, {2 * 14, 20}},
      {"A\xCE\xC4" "B", 203, 1, {2 * 10, 12}},  // a two-byte character is skipped entirely
      {QByteArray("\x80", 1), 203, 1, {10, 12}},  // 128 itself is still a glyph
      {"", 203, 1, {10, 12}},                     // nothing to show: 10 wide
      {"\xFF\xFE", 203, 5, {10, 48}},
      {"x", 203, 5, {34, 48}},
      {"x", 300, 4, {26, 44}},
      {"x", 203, 9, {10, 12}},  // an unknown font number shows font 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toHex().toStdString() + " font " + std::to_string(c.font));
    EXPECT_EQ(PrinterFontPreview(c.bytes, c.dpi, c.font, data).size(), c.size);
  }
}

TEST(PrinterFont, MissingOrShortFileShowsPlaceholders) {
  const QImage none = PrinterFontPreview(QByteArray("AB "), 203, 2, QByteArray());
  EXPECT_EQ(none.size(), QSize(36, 16));
  EXPECT_GT(InkCount(none, QRect(0, 0, 12, 16)), 0);
  EXPECT_EQ(InkCount(none, QRect(24, 0, 12, 16)), 0);  // a space stays blank
  // A file cut off in the middle of glyph 'B' of font 1.
  const QByteArray full = PrinterFontFileData(203);
  const QByteArray cut = full.left(prnfont::GlyphOffset(prnfont::kCells203[0], 'B') + 5);
  const QImage shortFile = PrinterFontPreview(QByteArray("AB"), 203, 1, cut);
  const QImage fromFull = PrinterFontPreview(QByteArray("AB"), 203, 1, full);
  EXPECT_EQ(shortFile.copy(0, 0, 10, 12), fromFull.copy(0, 0, 10, 12));
  EXPECT_NE(shortFile.copy(10, 0, 10, 12), fromFull.copy(10, 0, 10, 12));
  EXPECT_GT(InkCount(shortFile, QRect(10, 0, 10, 12)), 0);
}

TEST(PrinterFont, TextObjectSizeFollowsDpiMagnificationAndZoom) {
  TOAText t(nullptr);
  t.SetText(QStringLiteral("AB文"));  // the Chinese character is not in the printer font
  t.SetUsePrnFont(1);
  const double ppi = ScreenPpi();
  // 2 glyphs of 8 + 2 dots, 12 dots high plus the rotation's extra row.
  EXPECT_EQ(t.Width(), std::lrint(20 * ppi / 203));
  EXPECT_EQ(t.Height(), std::lrint(13 * ppi / 203));
  t.SetPrnFntZoomX(2);
  t.SetPrnFntZoomY(3);
  t.SetZoom(2.0);
  EXPECT_EQ(t.Width(), std::lrint(20 * 2 * ppi / 203 * 2));
  EXPECT_EQ(t.Height(), std::lrint(13 * 3 * ppi / 203 * 2));
  t.SetAngle(90);  // the magnifications swap with the sides
  EXPECT_EQ(t.Width(), std::lrint(12 * 3 * ppi / 203 * 2));
  EXPECT_EQ(t.Height(), std::lrint(21 * 2 * ppi / 203 * 2));
  t.SetAngle(0);
  t.SetText(QString());
  t.SetPrnFntZoomX(1);
  t.SetZoom(1.0);
  EXPECT_EQ(t.Width(), std::lrint(10 * ppi / 203));
  t.SetPrnDPI(300);
  t.SetText(QStringLiteral("A"));
  EXPECT_EQ(t.Width(), std::lrint(14 * ppi / 300));
}

}  // namespace
}  // namespace stikora
