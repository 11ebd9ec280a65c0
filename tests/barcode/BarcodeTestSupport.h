#pragma once

// Helpers of the barcode suites: draw a symbol as the encoders do, decode pictures with ZXing,
// read a raster's columns.

#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <string>

#include "barcode/BarSequence.h"
#include "barcode/LinearEncoder.h"
#include "barcode/OABarCode.h"

namespace stikora::test {

// Bar height of a new barcode at zoom 1, in dots (10 mm at 203 dpi).
inline constexpr int kNewBarHeight = 80;

// Draws data as the barcode object does: a raster of SymbolWidth + 2 columns and h rows plus
// the extra rows the options ask for.
QImage Draw(TBarCodeType type, const QByteArray& data, int n, int w, int h,
            const TLinearOptions& options = {});

// Decodes a picture or a drawn raster (any format; a pixel is dark when its blue byte is below
// 128) after adding a white quiet zone; "" when nothing was read. ZXing's own downscaling stays
// off.
std::string Decode(const QImage& picture, ZXing::BarcodeFormats formats, ZXing::DecodeHints hints = {});

// Renders the object for printing (SysPrn 1, PDF417Prn and QRPrn 1) and decodes its one-bit
// picture.
std::string DecodePrinted(TOABarCode& barcode, ZXing::BarcodeFormats formats, ZXing::DecodeHints hints = {});

// Number of dark pixels in a rectangle of a picture.
int DarkPixels(const QImage& picture, const QRect& area);

// One raster row as a string: '1' for a bar pixel, '0' for a white one.
std::string Row(const QImage& raster, int y);

// A module string written for a reader ("1 0 111 0" etc.): spaces dropped.
std::string Compact(const std::string& pattern);

}  // namespace stikora::test
