#pragma once

// Helpers of the linear encoder suites: draw a symbol, decode it with ZXing, read its columns.

#include "barcode/BarSequence.h"
#include "barcode/LinearEncoder.h"

#include <ZXing/ReadBarcode.h>
#include <QImage>
#include <string>

namespace stikora::test {

// Draws data as the barcode object does: a raster of SymbolWidth + 2 columns and h rows plus
// the extra rows the options ask for.
QImage Draw(TBarCodeType type, const QByteArray& data, int n, int w, int h,
            const TLinearOptions& options = {});

// Decodes a picture (any format; a pixel is dark when its blue byte is below 128) after adding
// a white quiet zone; "" when nothing was read. ZXing's own downscaling stays off.
std::string Decode(const QImage& picture, ZXing::BarcodeFormats formats, ZXing::DecodeHints hints = {});

// One raster row as a string: '1' for a bar pixel, '0' for a white one.
std::string Row(const QImage& raster, int y);

// A module string written for a reader ("1 0 111 0" etc.): spaces dropped.
std::string Compact(const std::string& pattern);

}  // namespace stikora::test
