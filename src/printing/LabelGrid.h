#pragma once

namespace stikora {

struct TPageSetup;

// How a run of labels falls onto pages of Columns × Rows labels: whole pages, then a rest
// made of full rows and a partial last row.
struct TLabelRun {
  int Pages = 0;
  int Rest = 0;
  int FullRows = 0;
  int Last = 0;  // labels in the partial row

  static TLabelRun Of(long long labels, int columns, int rows);
};

// Printer offset (dots) of the label in column c and row r (both from 1). The left margin
// moves every column; no top margin is applied.
int LabelOffsetX(const TPageSetup& page, int dpi, int column);
int LabelOffsetY(const TPageSetup& page, int dpi, int row);

}  // namespace stikora
