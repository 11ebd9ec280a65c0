#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace stikora {

// Style bits of a text font, in the order the label file stores them.
enum TFontStyleBit : int {
  fsBold = 1,
  fsItalic = 2,
  fsUnderline = 4,
  fsStrikeOut = 8,
};

// The font of a text object as the label file knows it. Colour and charset are kept and
// stored but do not take part in drawing (the glyph colour is the text's BkColor).
struct TTextFont {
  QString FaceName = QStringLiteral("Arial");
  int Style = 0;     // TFontStyleBit flags
  int Charset = 1;   // DEFAULT_CHARSET of the file format
  QColor Color = Qt::black;

  bool Bold() const { return Style & fsBold; }
  bool Italic() const { return Style & fsItalic; }
  bool Underline() const { return Style & fsUnderline; }
  bool StrikeOut() const { return Style & fsStrikeOut; }
  bool operator==(const TTextFont&) const = default;
};

// The face whose underline the program draws itself instead of the font's ("隶书").
bool HasHandDrawnUnderline(const QString& faceName);

// Maps the face names labels use (Windows faces, Chinese names) to free fonts installed here,
// so that measuring and drawing resolve to the same font. Idempotent.
void InstallFaceSubstitutes();

// The font glyphs are drawn and measured with: em height pixelSize, horizontal stretch in
// percent (100 = natural), never smoothed.
QFont MakeDrawingFont(const TTextFont& font, int pixelSize, int stretch);

}  // namespace stikora
