// The two-dimensional paths of the barcode object: PDF417 through the Stripecode library and QR
// through QRencode. Both encoders return dots; the control shows them scaled to the screen
// (flag 0) or one pixel per dot (flag 1).
#include <Stripecode.h>

#include <cstring>
#include <limits>
#include <vector>

#include "barcode/OABarCode.h"
#include "barcode/QREncode.h"
#include "base/LegacyCodec.h"
#include "base/LegacyCodePage.h"
#include "objects/TextRender.h"

namespace stikora {
namespace {

// A white one-bit raster (index 0 white, 1 black) receiving rows of an encoder's bitmap, in which
// a set bit, most significant first, is a dark dot.
QImage SymbolRaster(int width, int height, const std::uint8_t* rows, int rowCount, int rowBytes) {
  QImage raster(width, height, QImage::Format_Mono);
  raster.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  raster.fill(0);
  const int copy = std::min(rowBytes, int(raster.bytesPerLine()));
  for (int r = 0; r < std::min(rowCount, height); ++r)
    std::memcpy(raster.scanLine(r), rows + r * rowBytes, size_t(copy));
  return raster;
}

}  // namespace

void TOABarCode::RebuildPdf417() {
  if (symbol_.Data.isEmpty() || !pdf417_.RowCol) return;
  const QByteArray bytes = ToLegacy(symbol_.Data);
  if (bytes.size() > std::numeric_limits<std::uint16_t>::max()) {
    stored_.ErrFlag = 1;
    return;
  }
  std::uint8_t* block = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  const std::int32_t result = Stripecode(
      reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::uint16_t(bytes.size()), &block,
      std::int16_t(pdf417_.BaseWidth), std::int16_t(pdf417_.BaseHeight), std::int16_t(pdf417_.Cels),
      std::int16_t(pdf417_.Rols), 0, 0, pdf417_.Trunct ? 0 : 1, std::int16_t(pdf417_.EccLevel), 0, &width, &height);
  if (result < 0 || !block) {
    stored_.ErrFlag = 1;
    return;
  }
  const int rowBytes = (width + 7) / 8;
  if (qint64(8 * rowBytes + 1) * (height + 1) > kMaxBitmapPixels || height + 1 > kMaxBitmapSide ||
      8 * rowBytes + 1 > kMaxBitmapSide) {
    PDF417Free(block);
    stored_.ErrFlag = 1;  // far larger than a label: treated as an encoding failure
    return;
  }
  const QImage raster = SymbolRaster(8 * rowBytes + 1, height + 1, block, height, rowBytes);
  PDF417Free(block);
  TakeSymbolRaster(raster, pdf417_.Prn, render_.Color);
}

bool TOABarCode::QRDataBytes(QByteArray& data) const {
  // Japanese data goes through Shift-JIS so that its kanji take kanji mode. Data that Shift-JIS
  // cannot hold, and Chinese data, is the bytes of the legacy code page, encoded without the
  // kanji table.
  bool lossy = false;
  if (qr_.Language == 1 && ConvertEncoding("UTF-8", "SHIFT_JIS", symbol_.Data.toUtf8(), data, &lossy) && !lossy)
    return true;
  data = ToLegacy(symbol_.Data);
  return false;
}

QByteArray TOABarCode::QRRequest() const {
  QByteArray request = qr_.ErrLevel.toLatin1();
  if (qr_.MaskNo != QLatin1String("A")) request += qr_.MaskNo.toLatin1();
  request += char(qr_.DataInputModel.toLatin1());
  request += ',';
  QByteArray data;
  QRDataBytes(data);
  return request + data;
}

void TOABarCode::RebuildQr() {
  if (symbol_.Data.isEmpty()) return;
  std::vector<std::uint8_t> work(kQrWorkBufferSize);
  std::vector<std::uint8_t> output(kQrOutputBufferSize, 0);
  const QByteArray request = QRRequest();
  QByteArray data;
  const int kanjiTable = QRDataBytes(data) ? 1 : 0;
  const std::int32_t side =
      QRencode(work.data(), output.data(), qr_.CodeElement, qr_.Model, kanjiTable, request.constData());
  if (side <= 0) return;
  const int rowBytes = (side + 7) / 8;
  const QImage raster = SymbolRaster(8 * rowBytes, 8 * rowBytes, output.data(), side, rowBytes);
  TakeSymbolRaster(raster, qr_.Prn, render_.ColorBar.rgb() == qRgb(255, 0, 0) ? render_.ColorBar : QColor(Qt::black));
}

}  // namespace stikora
