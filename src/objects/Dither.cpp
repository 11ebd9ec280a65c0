#include "objects/Dither.h"

#include <QColor>
#include <algorithm>
#include <vector>

namespace stikora::dither {
namespace {

QImage Rgb(const QImage& source) {
  return source.format() == QImage::Format_RGB888 ? source : source.convertToFormat(QImage::Format_RGB888);
}

// Luminance scaled by 1000 (0..255000); rows of Format_RGB888 are R, G, B.
inline int Luma1000(const uchar* px) { return px[2] * 114 + px[1] * 587 + px[0] * 299; }

template <typename WhiteTest>
QImage Threshold(const QImage& source, WhiteTest isWhite) {
  const QImage src = Rgb(source);
  QImage out = WhiteMono(src.width(), src.height());
  for (int y = 0; y < src.height(); ++y) {
    const uchar* in = src.constScanLine(y);
    for (int x = 0; x < src.width(); ++x)
      if (!isWhite(x, y, in + x * 3)) out.setPixel(x, y, 0);
  }
  return out;
}

}  // namespace

int Bayer16(int i, int j) {
  // Quadrant offsets: top-left 0, right 2, lower 3, lower-right 1.
  const int d = i < 8 ? (j < 8 ? 0 : 3) : (j < 8 ? 2 : 1);
  return 4 * kBayer8[static_cast<size_t>(i % 8)][static_cast<size_t>(j % 8)] + d;
}

QImage WhiteMono(int width, int height) {
  QImage out(width, height, QImage::Format_Mono);
  out.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  out.fill(1);
  return out;
}

QImage Ordered8(const QImage& source) {
  return Threshold(source, [](int x, int y, const uchar* px) {
    const int l = Luma1000(px) / 4000;
    return l == 63 || kBayer8[static_cast<size_t>(x % 8)][static_cast<size_t>(y % 8)] < l;
  });
}

QImage Ordered16(const QImage& source) {
  return Threshold(source, [](int x, int y, const uchar* px) {
    const int l = Luma1000(px) / 1000;
    return l == 255 || Bayer16(x % 16, y % 16) < l;
  });
}

QImage ErrorDiffusion(const QImage& source) {
  const QImage src = Rgb(source);
  const int w = src.width();
  const int h = src.height();
  QImage out = WhiteMono(w, h);
  // Grey levels of the current and the next row, with the errors received so far.
  std::vector<int> cur(static_cast<size_t>(w)), next(static_cast<size_t>(w));
  auto load = [&](std::vector<int>& row, int y) {
    const uchar* in = src.constScanLine(y);
    for (int x = 0; x < w; ++x) row[static_cast<size_t>(x)] = Luma1000(in + x * 3) / 1000;
  };
  if (h > 0) load(cur, 0);
  for (int y = 0; y < h; ++y) {
    if (y + 1 < h) load(next, y + 1);
    const bool forward = y % 2 == 0;
    const int step = forward ? 1 : -1;
    for (int i = 0; i < w; ++i) {
      const int x = forward ? i : w - 1 - i;
      const int v = cur[static_cast<size_t>(x)];
      const int q = v >= 128 ? 255 : 0;
      if (q == 0) out.setPixel(x, y, 0);
      const int err = v - q;
      const int ahead = x + step;
      if (ahead >= 0 && ahead < w) cur[static_cast<size_t>(ahead)] += err * 3 / 8;
      if (y + 1 < h) {
        next[static_cast<size_t>(x)] += err * 3 / 8;
        if (ahead >= 0 && ahead < w) next[static_cast<size_t>(ahead)] += err / 4;
      }
    }
    std::swap(cur, next);
  }
  return out;
}

QImage ShapeForPrinting(const QImage& source, QColor ink) {
  if (ink.rgb() == qRgb(0, 0, 0))
    return Threshold(source, [](int, int, const uchar* px) { return px[0] == 255 && px[1] == 255 && px[2] == 255; });
  return Ordered16(source);
}

namespace {

// One row of ink bits, eight pixels a byte, most significant bit leftmost.
template <typename BlueAt>
void InkRow(const uchar* line, int width, uchar* bits, BlueAt blueAt) {
  int x0 = 0;
  for (; x0 + 8 <= width; x0 += 8) {
    uchar byte = 0;
    for (int k = 0; k < 8; ++k) byte |= uchar((blueAt(line, x0 + k) != 255) << (7 - k));
    bits[x0 >> 3] = byte;
  }
  if (x0 == width) return;
  uchar byte = 0;
  for (int k = 0; x0 + k < width; ++k) byte |= uchar((blueAt(line, x0 + k) != 255) << (7 - k));
  bits[x0 >> 3] = byte;
}

}  // namespace

QImage WhiteWhereBlueFull(const QImage& image) {
  // 24- and 32-bit rows are read as they are; only other formats are converted first.
  const bool rgb888 = image.format() == QImage::Format_RGB888;
  const QImage src = rgb888 || image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  QImage mono(src.size(), QImage::Format_Mono);
  mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  mono.fill(0);
  for (int y = 0; y < src.height(); ++y) {
    if (rgb888)
      InkRow(src.constScanLine(y), src.width(), mono.scanLine(y), [](const uchar* l, int x) { return l[x * 3 + 2]; });
    else
      InkRow(src.constScanLine(y), src.width(), mono.scanLine(y),
             [](const uchar* l, int x) { return qBlue(reinterpret_cast<const QRgb*>(l)[x]); });
  }
  return mono;
}

}  // namespace stikora::dither
