#pragma once

#include <QImage>
#include <QSize>

namespace stikora {

// The adjustments an image applies to its picture, in the order they are applied.
struct TPictureAdjustments {
  int ctr = 0;  // contrast, -255..255
  int brt = 0;  // brightness offset
  int red = 0;  // added to the first byte of a pixel (which is its blue component)
  int green = 0;
  int blue = 0;  // added to the third byte (the red component)
  bool horizontal = false;
  bool vertical = false;
  int bw = 0;  // 0 colour, 1 ordered 8 × 8, 2 ordered 16 × 16, 3 error diffusion
};

// Contrast then brightness of one colour byte.
int ContrastBrightness(int v, int ctr, int brt);

// Steps that work on a 24-bit picture in place.
void ApplyContrastBrightness(QImage& rgb, int ctr, int brt);
void ApplyChannelOffsets(QImage& rgb, int firstByte, int secondByte, int thirdByte);

// Stretches the turned picture onto a 24-bit bitmap of the given size (nearest neighbour) and
// applies the adjustments. The result is 24-bit, or 1-bit (Format_Mono, index 1 white) when a
// black-and-white method is chosen.
QImage ProcessPicture(const QImage& turned, QSize size, const TPictureAdjustments& adjust);

}  // namespace stikora
