#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QStringList>
#include <vector>

#include "objects/TextFont.h"
#include "objects/TextLayout.h"

namespace stikora {

inline constexpr int kPrnStrLines = 1025;
// Longest side of a rendered text bitmap; boxes and texts beyond it (from damaged files) are cut.
inline constexpr int kMaxBitmapSide = 32767;
inline constexpr qint64 kMaxBitmapPixels = 16 * 1024 * 1024;

// The wrapped rows of a paragraph text, handed to printing.
struct TPrnStrRecord {
  QStringList Lines;       // at most kPrnStrLines
  std::vector<int> Values; // per row: its left offset inside the box, pixels (dots when printing)
  int Count = 0;
  bool operator==(const TPrnStrRecord&) const = default;
};

// What a Windows-font text needs to be drawn; TOAText fills it from its properties.
struct TTextRenderParams {
  QString Text;
  TTextFont Font;
  int FontSizePt = 10;
  int TextFontSize = 13;  // em height in screen pixels at Zoom
  double Zoom = 1.0;
  int TextWidthRate = 100;
  int TextCharExtra = 0;
  int TextLineExtra = 0;
  int TextAlign = 0;
  int DragWidth = 0;
  int DragHeight = 0;
  bool Outline = false;
  bool RoundText = false;
  bool AllRoundText = false;
  QColor Color = Qt::black;
  bool ForPrint = false;  // ScreenPrn: lay out in printer dots at PrnDPI
  int PrnDPI = 203;
  int TextFlag = 0;
  int FontHeight = 0;
  int FontWidth = 0;
};

// One laid-out line: its characters, each one's advance and left edge, and the line width.
struct TLaidLine {
  QStringList Chars;
  std::vector<int> Advances;  // after the width matching
  std::vector<int> Gaps;      // character spacing after each character
  std::vector<int> X;
  int Width = 0;
};

struct TTextLayout {
  QFont Font;
  int Stretch = 100;
  int TextHeight = 0;  // ascent + descent of the drawing font
  int Ascent = 0;
  int Descent = 0;
  int LineStep = 0;  // text height plus the line spacing
  int ItalicExtra = 0;
  std::vector<TLaidLine> Lines;
  int LongestLine = 0;  // by character count
  int StrDotLen = 0;
  int TextOrgWidth = 0;  // natural width, measuring state only
  int FontHeight = 0;
  int FontWidth = 0;
  bool Measuring = false;  // TextFlag 1
};

// Fonts, advances and widths of the text (steps 2 to 6 of the drawing; no pixels yet).
TTextLayout LayoutOutlineText(const TTextRenderParams& params);

struct TTextRenderResult {
  QImage Image;  // unrotated, 32-bit, white background
  TTextLayout Layout;
  TPrnStrRecord Rows;
};

// Draws the text: free lines, a wrapped paragraph or arc text, outlined or filled, with the
// hand-drawn underline where the face needs it.
TTextRenderResult RenderOutlineText(const TTextRenderParams& params);

// The pixel em size whose ascent + descent comes closest to a cell height.
int EmSizeForCellHeight(const TTextFont& font, int cellHeight);

// Refit while the user drags a handle: the em size whose text height comes closest to
// dragHeight (searching from three quarters of it), and the width rate that stretches the
// natural width at that size to lineDragWidth.
struct TDragFit {
  int TextFontSize = 0;
  int FontSizePt = 0;
  int TextWidthRate = 100;
};
TDragFit FitToDrag(const TTextRenderParams& params, int dragHeight, int lineDragWidth);

}  // namespace stikora
