#include "Render.h"

#include <cstring>

namespace stikora::cellmark {
namespace {

bool Turned(Orientation o) { return o == Orientation::Clockwise || o == Orientation::CounterClockwise; }

// The module shown at picture module position (down, across).
bool ModuleAt(const ModuleMatrix& m, Orientation o, int down, int across) {
  switch (o) {
    case Orientation::Upright:
      return m.Get(down, across);
    case Orientation::Clockwise:
      return m.Get(m.Rows() - 1 - across, down);
    case Orientation::HalfTurn:
      return m.Get(m.Rows() - 1 - down, m.Cols() - 1 - across);
    case Orientation::CounterClockwise:
      return m.Get(across, m.Cols() - 1 - down);
  }
  return false;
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
    int x = 0;
    for (int across = 0; across < modulesAcross; ++across) {
      if (ModuleAt(matrix, orientation, down, across)) {
        for (int end = x + moduleSize; x < end; ++x) line[x >> 3] ^= static_cast<uint8_t>(0x80u >> (x & 7));
      } else {
        x += moduleSize;
      }
    }
    for (int repeat = 1; repeat < moduleSize; ++repeat) std::memcpy(line + repeat * lineBytes, line, usedBytes);
  }
}

}  // namespace stikora::cellmark
