#pragma once

#include <QByteArray>
#include <QImage>

namespace stikora {

// Bytes of one row of a 1-bit bitmap file: whole 32-bit words.
int MonoRowBytes(int width);

// A picture as a 1-bit bitmap file holds it, rows top first: a set bit is white, and the bits
// past the width and the padding bytes are white too. Pixels darker than mid-grey are black.
QImage MonoRows(const QImage& picture);

// Run-length codes one row of rowBytes bytes, starting at its first byte. For the text of a
// barcode the padding bytes (past the first pixelBytes) first take the value of the byte in
// front of them when that is above 193, else white, so that they lengthen the run before them.
void AppendPcxRow(QByteArray& out, const uchar* row, int rowBytes, int pixelBytes, bool barcodeText);

// The 128-byte header of a 1-bit PCX picture.
QByteArray PcxHeader(int width, int height, int rowBytes);

// The whole PCX file of a picture (converted as MonoRows does).
QByteArray PcxFile(const QImage& picture, bool barcodeText);

// Reads a 1-bit PCX file as the printer does: its picture, xmax - xmin + 1 by ymax - ymin + 1
// pixels (a clear bit is black), in Format_Mono with index 1 black. Null for anything that is
// not a whole 1-bit, one-plane, run-length coded PCX file.
QImage PcxPicture(const QByteArray& pcx);

}  // namespace stikora
