#pragma once

#include <QImage>
#include <QString>

#include "objects/TextFont.h"

namespace stikora {

class TOAText;
class TOAFramedShape;
class TOALine;
class TOACustomImage;

// The print copies: each object kind rendered afresh at the printer's resolution (dpi), never
// the document's own object. The results are black and white.

// Everything a Windows-font text's print copy is drawn from: equal inputs draw the same
// picture.
struct TTextPrintInputs {
  int TextAlign = 0;
  int TextWidthRate = 0;
  TTextFont TextFont;
  int Angle = 0;
  bool Invert = false;
  int RoundText = 0;
  int TextCharExtra = 0;
  int TextLineExtra = 0;
  int OutlineTextout = 0;
  int FontSizePt = 0;
  int OrgDragWidth = 0;
  QString Content;
  int Dpi = 0;

  static TTextPrintInputs Of(const TOAText& text, const QString& content, int dpi);
  bool operator==(const TTextPrintInputs&) const = default;
};

// A Windows-font text with the given content.
QImage TextPrintBitmap(const TTextPrintInputs& in);
// A filled rectangle or an ellipse, sized from its millimetres.
QImage ShapePrintBitmap(const TOAFramedShape& shape, int dpi);
// A sloped line between its end points in dots.
QImage LinePrintBitmap(const TOALine& line, int dpi);
// Everything an image's print copy is made from: equal inputs make the same picture.
struct TImagePrintInputs {
  QImage OrgPicture;
  int ImgFormat = 0;
  int Angle = 0;
  bool Invert = false;
  bool Horizontal = false;
  bool Vertical = false;
  int Brt = 0;
  int Ctr = 0;
  int Red = 0;
  int Green = 0;
  int Blue = 0;
  int BW = 0;
  int WidthPx = 0;
  int HeightPx = 0;
  int Dpi = 0;

  // The image at its size at 100 % zoom (widthPx × heightPx).
  static TImagePrintInputs Of(const TOACustomImage& image, int widthPx, int heightPx, int dpi);
  // The pictures compare by identity: a picture edited since is a different one.
  bool operator==(const TImagePrintInputs& o) const;
};

// An image converted to dots; colour pictures are dithered, a 1-bit picture without
// adjustments stays as it is.
QImage ImagePrintBitmap(const TImagePrintInputs& in);

}  // namespace stikora
