#include "Render.h"

#include <cstring>

namespace stikora::cellmark {
namespace {

bool Turned(Orientation o) { return o == Orientation::Clockwise || o == Orientation::CounterClockwise; }

// Where a picture line of modules starts in the matrix, and the step from one module to the next.
struct LineWalk {
  int row, col, rowStep, colStep;
};

LineWalk WalkForLine(const ModuleMatrix& m, Orientation o, int down) {
  switch (o) {
    case Orientation::Upright:
      return {down, 0, 0, 1};
    case Orientation::Clockwise:
      return {m.Rows() - 1, down, -1, 0};
    case Orientation::HalfTurn:
      return {m.Rows() - 1 - down, m.Cols() - 1, 0, -1};
    case Orientation::CounterClockwise:
      return {0, m.Cols() - 1 - down, 1, 0};
  }
  return {down, 0, 0, 1};
}

}  // namespace

PictureSize PictureSizeOf(const ModuleMatrix& matrix, int moduleSize, Orientation orientation) {
  const int across = Turned(orientation) ? matrix.Rows() : matrix.Cols();
  const int down = Turned(orientation) ? matrix.Cols() : matrix.Rows();
  return {across * moduleSize, down * moduleSize};
}

void Render(const ModuleMatrix& matrix, int moduleSize, Orientation orientation, bool darkIsSet, uint8_t* bitmap,
            std::size_t lineBytes) {
  const int modulesAcross = Turned(orientation) ? matrix.Rows() : matrix.Cols();
  const int modulesDown = Turned(orientation) ? matrix.Cols() : matrix.Rows();
  const int width = modulesAcross * moduleSize;
  const std::size_t usedBytes = static_cast<std::size_t>(width + 7) / 8;
  const uint8_t light = darkIsSet ? 0x00 : 0xFF;
  for (int down = 0; down < modulesDown; ++down) {
    uint8_t* line = bitmap + static_cast<std::size_t>(down) * moduleSize * lineBytes;
    std::memset(line, light, usedBytes);
    LineWalk walk = WalkForLine(matrix, orientation, down);
    int x = 0;
    for (int across = 0; across < modulesAcross; ++across, walk.row += walk.rowStep, walk.col += walk.colStep) {
      if (!matrix.Get(walk.row, walk.col)) {
        x += moduleSize;
        continue;
      }
      for (int end = x + moduleSize; x < end; ++x) line[x >> 3] ^= static_cast<uint8_t>(0x80u >> (x & 7));
    }
    for (int repeat = 1; repeat < moduleSize; ++repeat) std::memcpy(line + repeat * lineBytes, line, usedBytes);
  }
}

}  // namespace stikora::cellmark
