#pragma once

#include <QImage>
#include <QString>

namespace stikora {

class TOAText;
class TOAFramedShape;
class TOALine;
class TOACustomImage;

// The print copies: each object kind rendered afresh at the printer's resolution (dpi), never
// the document's own object. The results are black and white.

// A Windows-font text with the given content.
QImage TextPrintBitmap(const TOAText& text, const QString& content, int dpi);
// A filled rectangle or an ellipse, sized from its millimetres.
QImage ShapePrintBitmap(const TOAFramedShape& shape, int dpi);
// A sloped line between its end points in dots.
QImage LinePrintBitmap(const TOALine& line, int dpi);
// An image at its size at 100 % zoom (widthPx × heightPx) converted to dots; colour pictures
// are dithered, a 1-bit picture without adjustments stays as it is.
QImage ImagePrintBitmap(const TOACustomImage& image, int widthPx, int heightPx, int dpi);

}  // namespace stikora
