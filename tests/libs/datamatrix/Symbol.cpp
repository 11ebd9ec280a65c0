/*
 * Turns data into a bitmap through the library's C call and reads that bitmap back with ZXing.
 * Draw fills a Picture, which keeps the result code, size, line length and polarity that Decode
 * needs to find the dark pixels. RoundTrip chains the two, and a failed call passes through as an
 * empty optional.
 */
#include "Symbol.h"

#include <ZXing/ReadBarcode.h>

#include "Cellmark.h"

namespace stikora::cellmark::test {

Picture Draw(const Bytes& data, const Options& options) {
  Picture p;
  p.polarity = options.polarity;
  p.lineBytes = 146 * 16 / 8 + 1;  // the largest symbol at module size 16
  const int32_t lines = 146 * 16;
  p.bits.assign(static_cast<std::size_t>(p.lineBytes) * lines, 0xA5);  // garbage the call must overwrite
  std::vector<uint8_t> work(CELLMARK_WORK_BYTES);
  // Both variables go in as the buffer's limits, the line length in bytes and the number of lines,
  // and come back as the symbol's size in pixels.
  int32_t width = p.lineBytes;
  int32_t height = lines;
  p.result = Cellmark(work.data(), p.bits.data(), &width, &height, data.data(), static_cast<int32_t>(data.size()),
                      static_cast<int8_t>(options.moduleSize), static_cast<uint8_t>(options.orientation),
                      static_cast<uint8_t>(options.polarity), static_cast<uint8_t>(options.shape));
  p.width = width;
  p.height = height;
  return p;
}

std::optional<Bytes> Decode(const Picture& picture, bool pure) {
  if (picture.result != 0) return std::nullopt;
  constexpr int kMargin = 12;
  const int w = picture.width + 2 * kMargin;
  const int h = picture.height + 2 * kMargin;
  std::vector<uint8_t> gray(static_cast<std::size_t>(w) * h, 255);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Dark already allows for polarity, so inverted bitmaps also reach the reader as black on
      // white.
      if (picture.Dark(x, y)) gray[static_cast<std::size_t>(y + kMargin) * w + x + kMargin] = 0;
    }
  }
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::DataMatrix);
  hints.setTryDownscale(false);
  hints.setIsPure(pure);
  // Pure mode expects an upright symbol with nothing else in the image, so rotation is tried just
  // in the other mode.
  hints.setTryRotate(!pure);
  const ZXing::Result result = ZXing::ReadBarcode({gray.data(), w, h, ZXing::ImageFormat::Lum}, hints);
  if (!result.isValid()) return std::nullopt;
  const auto& bytes = result.bytes();
  return Bytes(bytes.begin(), bytes.end());
}

std::optional<Bytes> RoundTrip(const Bytes& data, const Options& options) { return Decode(Draw(data, options)); }

}  // namespace stikora::cellmark::test
