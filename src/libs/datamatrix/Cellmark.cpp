#include "Cellmark.h"

#include "CodewordBuffer.h"
#include "Encoder.h"
#include "ModuleMatrix.h"
#include "Placement.h"
#include "ReedSolomon.h"
#include "Render.h"

namespace {

using namespace stikora::cellmark;

// No symbol holds more than 1558 data codewords, and no mode packs more than two bytes into one.
constexpr int32_t kMaxInput = 2 * 1558;

}  // namespace

extern "C" int32_t Cellmark(uint8_t* work, uint8_t* bitmap, int32_t* lineBytes, int32_t* lines, const uint8_t* data,
                            int32_t length, int8_t moduleSize, uint8_t orientation, uint8_t polarity, uint8_t shape) {
  if (polarity > 1 || shape > 1) return CELLMARK_INVALID;
  if (work == nullptr || lineBytes == nullptr || lines == nullptr || data == nullptr) return CELLMARK_INVALID;
  if (length < 1 || length > kMaxInput || moduleSize < 1 || orientation > 3) return CELLMARK_INVALID;

  CodewordBuffer codewords;
  const EncodedData encoded = EncodeData(data, static_cast<std::size_t>(length), codewords);
  const SymbolSize* symbol = FinishData(encoded, static_cast<Shape>(shape), codewords);
  if (symbol == nullptr) return CELLMARK_INVALID;
  AddErrorCorrection(*symbol, codewords.Data());

  ModuleMatrix matrix(work, symbol->rows + 2, symbol->cols + 2);
  DrawSymbol(*symbol, codewords.Data(), matrix);

  const auto turn = static_cast<Orientation>(orientation);
  const PictureSize size = PictureSizeOf(matrix, moduleSize, turn);
  const int32_t haveLineBytes = *lineBytes;
  const int32_t haveLines = *lines;
  *lineBytes = size.width;
  *lines = size.height;
  if ((size.width + 7) / 8 > haveLineBytes || size.height > haveLines) return CELLMARK_BITMAP_TOO_SMALL;
  if (bitmap == nullptr) return CELLMARK_INVALID;
  Render(matrix, moduleSize, turn, polarity == 1, bitmap, static_cast<std::size_t>(haveLineBytes));
  return CELLMARK_OK;
}
