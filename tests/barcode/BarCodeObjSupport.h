#pragma once

// Helpers of the barcode object suites: decode what an object drew with ZXing.

#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <string>

#include "barcode/OABarCode.h"

namespace stikora::test {

// Decodes a picture (any format; a pixel is dark when its blue byte is below 128) after adding
// a white quiet zone; "" when nothing was read. ZXing's own downscaling stays off.
std::string Decode(const QImage& picture, ZXing::BarcodeFormats formats, ZXing::DecodeHints hints = {});

// Renders the object for printing (SysPrn 1, PDF417Prn and QRPrn 1) and decodes its one-bit
// picture.
std::string DecodePrinted(TOABarCode& barcode, ZXing::BarcodeFormats formats, ZXing::DecodeHints hints = {});

// Number of dark pixels in a rectangle of a picture.
int DarkPixels(const QImage& picture, const QRect& area);

}  // namespace stikora::test
