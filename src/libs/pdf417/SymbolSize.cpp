#include "SymbolSize.h"

#include "Codewords.h"
#include "ReedSolomon.h"

#include <algorithm>

namespace stikora::pdf417 {

namespace {

constexpr int kMinRows = 3;
constexpr int kMaxRows = 90;
constexpr int kMaxRecomputedRows = 89;
constexpr int kMaxColumns = 30;

int ceilDiv(int a, int b) { return (a + b - 1) / b; }

Result givenGrid(const SizeRequest& req, int needed, SymbolSize& size) {
  int columns = std::min(req.columns, kMaxColumns);
  int rows = std::clamp(req.rows, kMinRows, kMaxRows);
  if (columns * rows > kMaxCodewords || columns * rows < needed) {
    rows = std::max(kMinRows, ceilDiv(needed, columns));
    if (rows > kMaxRecomputedRows || columns * rows > kMaxCodewords) return Result::NoRowCount;
  }
  size = {columns, rows};
  return Result::Ok;
}

Result aspectGrid(const SizeRequest& req, int needed, SymbolSize& size) {
  if (req.aspectWidth <= 0 || req.aspectHeight <= 0) return Result::NoGeometry;
  const __int128 aw = req.aspectWidth, ah = req.aspectHeight;
  // Best deviation so far as the fraction bestNum / bestDen; compared by cross-multiplying.
  __int128 bestNum = 0, bestDen = 0;
  bool found = false;
  for (int i = 1; i <= std::min(kMaxColumns, needed); ++i) {
    const int rows = std::max(kMinRows, ceilDiv(needed, i));
    if (rows > kMaxRows || i * rows > kMaxCodewords) continue;
    const __int128 w = __int128(req.moduleWidth) * ModulesPerRow(i, req.full);
    const __int128 h = __int128(req.rowHeight) * rows;
    // Relative deviation of the symbol's width : height from aw : ah, |w/h - aw/ah| / (aw/ah).
    const __int128 diff = ah * w - aw * h;
    const __int128 num = diff < 0 ? -diff : diff;
    const __int128 den = aw * h;
    if (!found || num * bestDen < bestNum * den) {
      bestNum = num;
      bestDen = den;
      size = {i, rows};
      found = true;
    }
  }
  return found ? Result::Ok : Result::NoAspectMatch;
}

}  // namespace

Result SelectSize(const SizeRequest& req, SymbolSize& size) {
  const int ec = ErrorCorrectionCount(req.level);
  if (req.dataCodewords + ec > kMaxCodewords - 1) return Result::TooManyCodewords;
  const int needed = req.dataCodewords + ec + 1;  // with the length descriptor
  const Result r = (req.columns > 0 && req.rows > 0) ? givenGrid(req, needed, size)
                                                     : aspectGrid(req, needed, size);
  if (r != Result::Ok) return r;
  if (size.columns * size.rows < needed) return Result::GridTooSmall;
  return Result::Ok;
}

}  // namespace stikora::pdf417
