// The exported entry points: argument checks, then the encoder stages in order.
#include "Stripecode.h"

#include "BitmapOutput.h"
#include "HighLevelEncoder.h"
#include "ReedSolomon.h"
#include "RowLayout.h"
#include "SymbolSize.h"

#include <cstdlib>
#include <new>

using namespace stikora::pdf417;

namespace {

constexpr int kMaxLength = 2710;

Result checkArguments(const uint8_t* data, uint16_t length, uint8_t** bitmap, int moduleWidth,
                      int rowHeight, int columns, int rows, int aspectWidth, int aspectHeight,
                      int full, int level, int orientation) {
  if (!data || !bitmap || moduleWidth < 1 || rowHeight < 1) return Result::InvalidArgument;
  if (columns < 0 || aspectWidth < 0 || aspectHeight < 0) return Result::InvalidArgument;
  if (full < 0 || full > 1 || level < 0 || level > 8 || orientation < 0 || orientation > 3)
    return Result::InvalidArgument;
  if (aspectWidth == 0 && aspectHeight == 0 &&
      (columns <= 0 || rows <= 0 || columns * rows > kMaxCodewords || columns > 30 || rows > 90))
    return Result::InvalidArgument;
  if (length < 1 || length > kMaxLength) return Result::BadLength;
  return Result::Ok;
}

}  // namespace

extern "C" int32_t Stripecode(const uint8_t* data, uint16_t length, uint8_t** bitmap,
                              int16_t moduleWidth, int16_t rowHeight, int16_t columns,
                              int16_t rows, int16_t aspectWidth, int16_t aspectHeight,
                              int16_t full, int16_t level, int16_t orientation, int32_t* width,
                              int32_t* height) {
  if (bitmap) *bitmap = nullptr;
  Result r = checkArguments(data, length, bitmap, moduleWidth, rowHeight, columns, rows,
                            aspectWidth, aspectHeight, full, level, orientation);
  if (r != Result::Ok) return static_cast<int32_t>(r);
  try {
    Codewords codewords;
    codewords.reserve(kMaxCodewords + 1);
    codewords.push_back(0);  // room for the length descriptor
    Codewords dataCodewords;
    dataCodewords.reserve(kMaxCodewords + 1);
    r = EncodeHighLevel(data, length, dataCodewords);
    if (r != Result::Ok) return static_cast<int32_t>(r);

    const SizeRequest request{.dataCodewords = static_cast<int>(dataCodewords.size()),
                              .level = level,
                              .columns = columns,
                              .rows = rows,
                              .aspectWidth = aspectWidth,
                              .aspectHeight = aspectHeight,
                              .moduleWidth = moduleWidth,
                              .rowHeight = rowHeight,
                              .full = full == 1};
    SymbolSize size;
    r = SelectSize(request, size);
    if (r != Result::Ok) return static_cast<int32_t>(r);

    const int ec = ErrorCorrectionCount(level);
    const int dataRegion = size.columns * size.rows - ec;
    codewords[0] = static_cast<uint16_t>(dataRegion);
    codewords.insert(codewords.end(), dataCodewords.begin(), dataCodewords.end());
    codewords.resize(dataRegion, kPadding);
    AppendErrorCorrection(codewords, level);

    const SymbolGeometry geometry{size.columns, size.rows, level, full == 1};
    ModuleMatrix matrix;
    LayOutRows(codewords, geometry, matrix);

    const BitmapSpec layout{moduleWidth, rowHeight, orientation};
    const BitmapSize out = BitmapDimensions(matrix, layout);
    auto* block = static_cast<uint8_t*>(std::malloc(out.bytes()));
    if (!block) return static_cast<int32_t>(Result::InvalidArgument);
    RenderBitmap(matrix, layout, block);
    *bitmap = block;
    if (width) *width = out.width;
    if (height) *height = out.height;
    return static_cast<int32_t>(Result::Ok);
  } catch (const std::bad_alloc&) {
    return static_cast<int32_t>(Result::InvalidArgument);
  }
}

extern "C" int32_t PDF417Free(uint8_t* bitmap) {
  std::free(bitmap);
  return 1;
}
