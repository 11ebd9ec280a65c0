#include "BarcodeTestSupport.h"

namespace stikora::test {

QImage Draw(TBarCodeType type, const QByteArray& data, int n, int w, int h,
            const TLinearOptions& options) {
  const int width = SymbolWidth(type, data, n, w, options) + 2;
  int height = h + 2 * (type == bcCodeCYM ? options.bearer : 0);
  if (type == bcCodeEAN13 || type == bcCodeEAN8 || type == bcCodeUPCA || type == bcCodeUPCE)
    height += options.guardExtension;
  QImage raster = NewBarRaster(width, height);
  DrawSymbol(type, data, n, w, h, raster, options);
  return raster;
}

std::string Decode(const QImage& raster, ZXing::BarcodeFormats formats, ZXing::DecodeHints hints) {
  const int quiet = 40;
  QImage grey(raster.width() + 2 * quiet, raster.height() + 2 * quiet, QImage::Format_Grayscale8);
  grey.fill(255);
  for (int y = 0; y < raster.height(); ++y)
    for (int x = 0; x < raster.width(); ++x)
      if (raster.pixelIndex(x, y) == 1) grey.scanLine(y + quiet)[x + quiet] = 0;
  hints.setFormats(formats).setTryDownscale(false).setTryRotate(false);
  const ZXing::Result result = ZXing::ReadBarcode(
      {grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
       int(grey.bytesPerLine())},
      hints);
  return result.isValid() ? result.text() : std::string();
}

std::string Row(const QImage& raster, int y) {
  std::string row;
  for (int x = 0; x < raster.width(); ++x) row += raster.pixelIndex(x, y) == 1 ? '1' : '0';
  return row;
}

std::string Compact(const std::string& pattern) {
  std::string out;
  for (char c : pattern)
    if (c != ' ') out += c;
  return out;
}

}  // namespace stikora::test
