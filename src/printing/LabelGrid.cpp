/*
 * Works out how many pages and rows a run of labels fills, and where each column and row starts in
 * printer dots.
 */
#include "printing/LabelGrid.h"

#include <algorithm>

#include "document/PageSetup.h"
#include "objects/Units.h"

namespace stikora {

// 20 labels on 3 columns by 4 rows give Pages 1, Rest 8, FullRows 2 and Last 2. Column and row
// counts below 1 become 1, so the divisions cannot fail.
TLabelRun TLabelRun::Of(long long labels, int columns, int rows) {
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  const long long perPage = static_cast<long long>(columns) * rows;
  TLabelRun run;
  labels = std::max(labels, 0LL);
  run.Pages = static_cast<int>(std::min<long long>(labels / perPage, 0x7fffffff));
  run.Rest = static_cast<int>(labels % perPage);
  run.FullRows = run.Rest / columns;
  run.Last = run.Rest % columns;
  return run;
}

// Page lengths are tenths of a millimetre: 254 of them make an inch.
int LabelOffsetX(const TPageSetup& page, int dpi, int column) {
  const double tenths = double(page.LabelWidth + page.ColumnGap) * (column - 1) + page.LeftMargin;
  return static_cast<int>(RoundHalfEven(tenths * dpi / 254.0));
}

int LabelOffsetY(const TPageSetup& page, int dpi, int row) {
  const double tenths = double(page.LabelHeight + page.RowGap) * (row - 1);
  return static_cast<int>(RoundHalfEven(tenths * dpi / 254.0));
}

}  // namespace stikora
