// Results of the encoder stages; the numbers are those Stripecode() returns.
#pragma once

#include "Stripecode.h"

namespace stikora::pdf417 {

enum class Result : int {
  Ok = STRIPECODE_OK,
  InvalidArgument = STRIPECODE_INVALID_ARGUMENT,
  BadLength = STRIPECODE_BAD_LENGTH,
  NoGeometry = STRIPECODE_NO_GEOMETRY,
  GridTooSmall = STRIPECODE_GRID_TOO_SMALL,
  TooManyCodewords = STRIPECODE_TOO_MANY_CODEWORDS,
  NoRowCount = STRIPECODE_NO_ROW_COUNT,
  NoAspectMatch = STRIPECODE_NO_ASPECT_MATCH,
  CompactionOverflow = STRIPECODE_COMPACTION_OVERFLOW,
};

}  // namespace stikora::pdf417
