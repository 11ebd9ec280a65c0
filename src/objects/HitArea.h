#pragma once

#include <QImage>
#include <vector>

namespace stikora {

// One row of a hit area: up to two spans, relative to the object's left edge, ends included.
// -1 in the span-2 fields means there is no second span; a row with no span at all carries -1
// everywhere.
struct PsRow {
  int start1 = -1;
  int start2 = -1;
  int end1 = -1;
  int end2 = -1;

  static PsRow Span(int start, int end) { return {start, -1, end, -1}; }
  static PsRow TwoSpans(int s1, int e1, int s2, int e2) { return {s1, s2, e1, e2}; }
  bool Empty() const { return start1 == -1 && end1 == -1 && start2 == -1 && end2 == -1; }
  bool Contains(int x) const;
};

// Where a click counts as hitting an object: row k describes workspace row top + k - margin.
struct PsRec {
  static constexpr int kMargin = 5;

  std::vector<PsRow> rows;
  // Rows here may start at an offset other than the margin (the exact print spans use 0).
  int margin = kMargin;

  // x, y relative to the object's top-left corner.
  bool Hits(int x, int y) const;
  void Reset(int rowCount) { rows.assign(static_cast<size_t>(std::max(rowCount, 0)), PsRow{}); }
  // Sets the row of object row y (nothing when it lies outside the rows).
  void SetRow(int y, PsRow row);
};

// The first and last run of non-white pixels in a row of an image (one span when the row
// has a single run); an empty row when the row is all white. dx shifts the result.
PsRow RowRuns(const QImage& image, int y, int dx = 0);
// From the first to the last non-white pixel of a row.
PsRow RowExtent(const QImage& image, int y, int dx = 0);

}  // namespace stikora
