#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace stikora {

// Contents of the printer-font file for a resolution (203 → the 203 dpi file, anything else →
// the 300 dpi one), read once from the data folder or, failing that, from the build tree's
// generated copy. Empty when neither exists; a short file is returned as it is.
QByteArray PrinterFontFileData(int prnDpi);

// Unrotated preview of code page bytes in printer font fontIdx (1..5; others show font 1) at
// the printer's dot size: each byte up to 128 becomes one glyph cell followed by two white
// columns; bytes above 128 are skipped; no glyph at all gives a 10-dot-wide blank. A glyph the
// file does not hold completely is drawn as a placeholder box.
QImage PrinterFontPreview(const QByteArray& bytes, int prnDpi, int fontIdx, const QByteArray& fileData);

// Cell size (width, height) in dots of printer font fontIdx (1..5; others give font 1).
QSize PrinterFontCell(int prnDpi, int fontIdx);

// Draws the glyph of code page byte `code` of printer font fontIdx with its top-left corner at
// (x, y) into a 24-bit image: set bits become black, clear bits leave the image as it is.
// A glyph the file does not hold completely is drawn as a placeholder box.
void DrawPrinterGlyph(QImage& image, int x, int y, int code, int prnDpi, int fontIdx, const QByteArray& fileData);

}  // namespace stikora
