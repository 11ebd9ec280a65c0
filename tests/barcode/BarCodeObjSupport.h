#pragma once

// Helpers of the barcode object suites: decode what an object drew with ZXing (Decode comes
// from the encoder suites' support).

#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <string>

#include "BarcodeTestSupport.h"
#include "barcode/OABarCode.h"

namespace stikora::test {

// Bar height of a new barcode at zoom 1, in dots (10 mm at 203 dpi).
inline constexpr int kNewBarHeight = 80;

// Renders the object for printing (SysPrn 1, PDF417Prn and QRPrn 1) and decodes its one-bit
// picture.
std::string DecodePrinted(TOABarCode& barcode, ZXing::BarcodeFormats formats, ZXing::DecodeHints hints = {});

// Number of dark pixels in a rectangle of a picture.
int DarkPixels(const QImage& picture, const QRect& area);

}  // namespace stikora::test
