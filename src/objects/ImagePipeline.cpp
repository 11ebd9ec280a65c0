#include "objects/ImagePipeline.h"

#include <algorithm>
#include <array>

#include "objects/Dither.h"
#include "objects/Units.h"

namespace stikora {
namespace {

int Clamp(int v) { return std::clamp(v, 0, 255); }

template <typename F>
void ForEachPixel(QImage& rgb, F f) {
  for (int y = 0; y < rgb.height(); ++y) {
    uchar* line = rgb.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x) f(line + x * 3);
  }
}

}  // namespace

int ContrastBrightness(int v, int k, int brt) {
  long c;
  if (k < 0)
    c = RoundHalfEven(v / (255.0 / (2 * k + 255)) - k);
  else if (k >= v)
    c = 0;
  else if (v < 255 - k)
    c = RoundHalfEven((v - k) / ((255.0 - 2 * k) / 255.0));
  else
    c = 255;
  return Clamp(static_cast<int>(std::clamp<long>(c, -100000, 100000)) + brt);
}

void ApplyContrastBrightness(QImage& rgb, int ctr, int brt) {
  if (ctr == 0 && brt == 0) return;
  std::array<uchar, 256> table{};
  for (int v = 0; v < 256; ++v) table[static_cast<size_t>(v)] = static_cast<uchar>(ContrastBrightness(v, ctr, brt));
  ForEachPixel(rgb, [&](uchar* px) {
    for (int i = 0; i < 3; ++i) px[i] = table[px[i]];
  });
}

void ApplyChannelOffsets(QImage& rgb, int firstByte, int secondByte, int thirdByte) {
  if (firstByte == 0 && secondByte == 0 && thirdByte == 0) return;
  // A 24-bit bitmap keeps its pixels as blue, green, red; Qt's RGB888 as red, green, blue.
  ForEachPixel(rgb, [&](uchar* px) {
    px[2] = static_cast<uchar>(Clamp(px[2] + firstByte));
    px[1] = static_cast<uchar>(Clamp(px[1] + secondByte));
    px[0] = static_cast<uchar>(Clamp(px[0] + thirdByte));
  });
}

QImage ProcessPicture(const QImage& turned, QSize size, const TPictureAdjustments& adjust) {
  const QSize box(std::max(size.width(), 1), std::max(size.height(), 1));
  QImage picture;
  if (turned.isNull()) {
    picture = QImage(box, QImage::Format_RGB888);
    picture.fill(Qt::white);
  } else {
    picture = turned.convertToFormat(QImage::Format_RGB888)
                  .scaled(box, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                  .convertToFormat(QImage::Format_RGB888);
  }
  ApplyContrastBrightness(picture, adjust.ctr, adjust.brt);
  ApplyChannelOffsets(picture, adjust.red, adjust.green, adjust.blue);
  if (adjust.horizontal || adjust.vertical) picture = picture.mirrored(adjust.horizontal, adjust.vertical);
  switch (adjust.bw) {
    case 1: return dither::Ordered8(picture);
    case 2: return dither::Ordered16(picture);
    case 3: return dither::ErrorDiffusion(picture);
    default: return picture;
  }
}

}  // namespace stikora
