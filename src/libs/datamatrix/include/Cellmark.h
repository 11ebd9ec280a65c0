#ifndef CELLMARK_H
#define CELLMARK_H

/* Cellmark: encodes bytes as a DataMatrix ECC 200 symbol and draws it into a caller-supplied
 * one-bit bitmap. The library allocates nothing and keeps no state between calls. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(CELLMARK_BUILDING)
#define CELLMARK_API __attribute__((visibility("default")))
#else
#define CELLMARK_API
#endif

/* Results of Cellmark. */
enum {
  CELLMARK_OK = 0,
  CELLMARK_INVALID = -1,         /* bad argument, or the data fits no symbol of the shape */
  CELLMARK_BITMAP_TOO_SMALL = -2 /* *lineBytes and *lines now hold the needed width and height */
};

/* Smallest work buffer that holds the module matrix of the largest symbol. */
#define CELLMARK_WORK_BYTES 2920

/* work:        at least CELLMARK_WORK_BYTES bytes, scratch space for the module matrix.
 * bitmap:      *lines lines of *lineBytes bytes; the first byte of a line holds its eight
 *              leftmost pixels, most significant bit first.
 * lineBytes:   in: bytes per bitmap line; out: symbol width in pixels.
 * lines:       in: bitmap lines; out: symbol height in pixels.
 * data/length: the bytes to encode, at least one.
 * moduleSize:  pixels per module, 1 or more.
 * orientation: 0 upright, 1 a quarter turn clockwise, 2 a half turn, 3 a quarter turn
 *              counter-clockwise; 1 and 3 swap width and height.
 * polarity:    1: a set bit is a dark module; 0: the whole picture, quiet zone included, inverted.
 * shape:       0 square symbol, 1 rectangular symbol.
 * The picture includes a light quiet zone one module wide on every side. */
CELLMARK_API int32_t Cellmark(uint8_t* work, uint8_t* bitmap, int32_t* lineBytes, int32_t* lines, const uint8_t* data,
                              int32_t length, int8_t moduleSize, uint8_t orientation, uint8_t polarity, uint8_t shape);

#ifdef __cplusplus
}
#endif

#endif
