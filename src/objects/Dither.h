#pragma once

#include <QImage>
#include <array>
#include <cstdint>

namespace stikora::dither {

// The standard 8 × 8 ordered-dither (Bayer) threshold matrix, values 0..63, indexed [x][y].
inline constexpr std::array<std::array<std::uint8_t, 8>, 8> kBayer8 = {{
    {0, 32, 8, 40, 2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21},
}};

// The 16 × 16 matrix (values 0..255) built from four scaled copies of the 8 × 8 one.
int Bayer16(int i, int j);

// Black-and-white conversions to 1 bit per pixel (Format_Mono, index 1 = white). The source
// is read as 24-bit; the luminance weights are B 114, G 587, R 299 per thousand.
QImage Ordered8(const QImage& source);
QImage Ordered16(const QImage& source);
// Serpentine error diffusion: 3/8 ahead, 3/8 below, 1/4 diagonally below ahead.
QImage ErrorDiffusion(const QImage& source);

// 1-bit rendering for printing of a drawn shape: black stays black; any other ink colour is
// ordered-dithered with the 16 × 16 matrix. White stays white either way.
QImage ShapeForPrinting(const QImage& source, QColor ink);

// Print rendering of text and barcodes: a pixel stays white only where its blue byte is full;
// everything else becomes ink. Format_Mono with index 0 white and index 1 black.
QImage WhiteWhereBlueFull(const QImage& image);

// A 1-bit image with index 0 black and 1 white, all white.
QImage WhiteMono(int width, int height);

}  // namespace stikora::dither
