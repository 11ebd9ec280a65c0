/*
 * Draws barcode symbols for the tests, reads them back with ZXing and turns pixel rows into text.
 * A picture from Draw can go straight to Decode, while DecodePrinted first switches a barcode
 * object to its print values and then decodes its bitmap. Decode and DarkPixels both take a pixel
 * as dark when its blue value is below 128.
 */
#include "BarcodeTestSupport.h"

namespace stikora::test {

QImage Draw(TBarCodeType type, const QByteArray& data, int n, int w, int h,
            const TLinearOptions& options) {
  const int width = SymbolWidth(type, data, n, w, options) + 2;
  // Bearer bars add to both top and bottom: height 50 with a bearer of 4 gives 58.
  int height = h + 2 * (type == bcCodeCYM ? options.bearer : 0);
  if (type == bcCodeEAN13 || type == bcCodeEAN8 || type == bcCodeUPCA || type == bcCodeUPCE)
    height += options.guardExtension;
  QImage raster = NewBarRaster(width, height);
  DrawSymbol(type, data, n, w, h, raster, options);
  return raster;
}

std::string Decode(const QImage& picture, ZXing::BarcodeFormats formats, ZXing::DecodeHints hints) {
  // A white margin lets the reader find the symbol's edges: a picture of 100 by 50 becomes 180 by
  // 130.
  const int quiet = 40;
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  QImage grey(rgb.width() + 2 * quiet, rgb.height() + 2 * quiet, QImage::Format_Grayscale8);
  grey.fill(255);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x)
      if (qBlue(line[x]) < 128) grey.scanLine(y + quiet)[x + quiet] = 0;
  }
  hints.setFormats(formats).setTryDownscale(false);
  const ZXing::Result result = ZXing::ReadBarcode(
      {grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine())}, hints);
  // An empty text means that nothing was read.
  return result.isValid() ? result.text() : std::string();
}

std::string DecodePrinted(TOABarCode& barcode, ZXing::BarcodeFormats formats, ZXing::DecodeHints hints) {
  // As the print path does: printer dots, one pixel per dot for the symbols.
  barcode.SetSysPrn(1);
  barcode.SetPDF417Prn(1);
  barcode.SetQRPrn(1);
  return Decode(barcode.MonoBitmap(), formats, hints);
}

int DarkPixels(const QImage& picture, const QRect& area) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  int dark = 0;
  // Clipping keeps the loops inside the picture; an area fully outside counts 0.
  const QRect r = area.intersected(rgb.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qBlue(rgb.pixel(x, y)) < 128) ++dark;
  return dark;
}

std::string Row(const QImage& raster, int y) {
  std::string row;
  for (int x = 0; x < raster.width(); ++x) row += raster.pixelIndex(x, y) == 1 ? '1' : '0';
  return row;
}

// Spaces only group a pattern for reading: "11 0 1" becomes "1101", comparable with Row.
std::string Compact(const std::string& pattern) {
  std::string out;
  for (char c : pattern)
    if (c != ' ') out += c;
  return out;
}

}  // namespace stikora::test
