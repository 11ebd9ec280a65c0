// Stripecode: PDF417 symbols (ISO/IEC 15438) as one-bit bitmaps, behind a plain C interface.
#pragma once

#include <stdint.h>

#if defined(STRIPECODE_BUILDING)
#define STRIPECODE_API __attribute__((visibility("default")))
#else
#define STRIPECODE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Result codes of Stripecode().
enum {
  STRIPECODE_OK = 1,
  STRIPECODE_INVALID_ARGUMENT = -1,  // argument checks, or the bitmap could not be allocated
  STRIPECODE_BAD_LENGTH = -2,        // length outside 1-2710
  STRIPECODE_NO_GEOMETRY = -3,       // neither columns and rows, nor both aspect values
  STRIPECODE_GRID_TOO_SMALL = -4,
  STRIPECODE_TOO_MANY_CODEWORDS = -6,
  STRIPECODE_NO_ROW_COUNT = -7,      // no row count up to 89 fits at the given columns
  STRIPECODE_NO_ASPECT_MATCH = -8,
  STRIPECODE_COMPACTION_OVERFLOW = -9
};

// Encodes `length` bytes of `data` into a PDF417 symbol and returns it in *bitmap as `*height` lines
// of ceil(*width / 8) bytes, leftmost pixel in the most significant bit, set bit = dark.
// Either columns and rows are given (aspect values 0), or the aspect ratio
// aspectWidth : aspectHeight chooses them. full = 1 draws the right row indicator and the full stop
// pattern. orientation: 0 upright, 1 quarter turn clockwise, 2 half turn, 3 quarter turn
// counter-clockwise. Returns 1 on success (hand the block back with PDF417Free), a negative code
// otherwise (then *bitmap is null). Reentrant.
STRIPECODE_API int32_t Stripecode(const uint8_t* data, uint16_t length, uint8_t** bitmap,
                                  int16_t moduleWidth, int16_t rowHeight, int16_t columns,
                                  int16_t rows, int16_t aspectWidth, int16_t aspectHeight,
                                  int16_t full, int16_t level, int16_t orientation,
                                  int32_t* width, int32_t* height);

// Releases a block returned by Stripecode(); returns 1.
STRIPECODE_API int32_t PDF417Free(uint8_t* bitmap);

#ifdef __cplusplus
}
#endif
