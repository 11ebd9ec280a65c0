#include "objects/HitArea.h"

#include <algorithm>

namespace stikora {
namespace {

bool IsWhite(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; }

}  // namespace

bool PsRow::Contains(int x) const {
  if (Empty()) return false;
  if (x >= start1 && x <= end1) return true;
  return start2 != -1 && end2 != -1 && x >= start2 && x <= end2;
}

bool PsRec::Hits(int x, int y) const {
  const long k = static_cast<long>(y) + margin;
  if (k < 0 || k >= static_cast<long>(rows.size())) return false;
  return rows[static_cast<size_t>(k)].Contains(x);
}

void PsRec::SetRow(int y, PsRow row) {
  const long k = static_cast<long>(y) + margin;
  if (k < 0 || k >= static_cast<long>(rows.size())) return;
  rows[static_cast<size_t>(k)] = row;
}

PsRow RowRuns(const QImage& image, int y, int dx) {
  if (y < 0 || y >= image.height()) return {};
  const int w = image.width();
  int firstStart = -1, firstEnd = -1, lastStart = -1, lastEnd = -1;
  for (int x = 0; x < w; ++x) {
    if (IsWhite(image, x, y)) continue;
    int end = x;
    while (end + 1 < w && !IsWhite(image, end + 1, y)) ++end;
    if (firstStart < 0) {
      firstStart = x;
      firstEnd = end;
    } else {
      lastStart = x;
      lastEnd = end;
    }
    x = end;
  }
  if (firstStart < 0) return {};
  if (lastStart < 0) return PsRow::Span(firstStart + dx, firstEnd + dx);
  return PsRow::TwoSpans(firstStart + dx, firstEnd + dx, lastStart + dx, lastEnd + dx);
}

PsRow RowExtent(const QImage& image, int y, int dx) {
  const PsRow runs = RowRuns(image, y, dx);
  if (runs.Empty() || runs.start2 == -1) return runs;
  return PsRow::Span(runs.start1, runs.end2);
}

}  // namespace stikora
