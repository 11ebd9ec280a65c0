#pragma once

#include <cstddef>
#include <cstdint>

#include "ModuleMatrix.h"

namespace stikora::cellmark {

enum class Orientation : uint8_t { Upright = 0, Clockwise = 1, HalfTurn = 2, CounterClockwise = 3 };

struct PictureSize {
  int32_t width;
  int32_t height;
};

// Pixels of the matrix drawn at the module size; quarter turns swap width and height.
PictureSize PictureSizeOf(const ModuleMatrix& matrix, int moduleSize, Orientation orientation);

// Draws the matrix into a one-bit bitmap of lines of lineBytes bytes, leftmost pixel in the most
// significant bit. Every module becomes moduleSize x moduleSize pixels. With darkIsSet false every
// bit of the picture is inverted. Bits of a line's last byte beyond the picture are light.
// The bitmap must hold the picture (see PictureSizeOf).
void Render(const ModuleMatrix& matrix, int moduleSize, Orientation orientation, bool darkIsSet, uint8_t* bitmap,
            std::size_t lineBytes);

}  // namespace stikora::cellmark
