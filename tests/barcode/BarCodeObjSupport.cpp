#include "BarCodeObjSupport.h"

namespace stikora::test {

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
  const QRect r = area.intersected(rgb.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qBlue(rgb.pixel(x, y)) < 128) ++dark;
  return dark;
}

}  // namespace stikora::test
