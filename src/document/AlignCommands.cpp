// Align, space evenly and centre on the label (message 0x403).
#include <algorithm>
#include <climits>

#include "document/EditCommands.h"
#include "document/LabelDocument.h"
#include "document/ObjectGeometry.h"
#include "document/UndoCommands.h"

namespace stikora {
namespace {

// The reference values over the selection, in workspace pixels.
struct TReference {
  int minLeft = INT_MAX, maxRight = INT_MIN, minTop = INT_MAX, maxBottom = INT_MIN;
  int centreX = 0;  // of the object with the smallest top
  int centreY = 0;  // of the object with the smallest left
};

TReference ReferenceOf(const std::vector<TOAControl*>& selection) {
  TReference r;
  for (const TOAControl* o : selection) {
    if (o->Left() < r.minLeft) {
      r.minLeft = o->Left();
      r.centreY = o->Top() + o->Height() / 2;
    }
    if (o->Top() < r.minTop) {
      r.minTop = o->Top();
      r.centreX = o->Left() + o->Width() / 2;
    }
    r.maxRight = std::max(r.maxRight, o->Left() + o->Width());
    r.maxBottom = std::max(r.maxBottom, o->Top() + o->Height());
  }
  return r;
}

// Spreads the objects along one axis: edges evenly apart when they overlap, else equal gaps.
void SpaceEvenly(std::vector<TOAControl*> objects, bool horizontal) {
  auto start = [horizontal](const TOAControl* o) { return horizontal ? o->Left() : o->Top(); };
  auto extent = [horizontal](const TOAControl* o) { return horizontal ? o->Width() : o->Height(); };
  std::stable_sort(objects.begin(), objects.end(), [&](auto* a, auto* b) { return start(a) < start(b); });
  const int n = static_cast<int>(objects.size());
  const int first = start(objects.front());
  const int last = start(objects.back());
  int total = 0;
  for (int i = 0; i < n - 1; ++i) total += extent(objects[static_cast<size_t>(i)]);
  const int span = last - first;
  const bool gaps = total < span;
  const int gap = gaps ? (span - total) / (n - 1) : span / (n - 1);
  int u = first;
  for (TOAControl* o : objects) {
    const int d = u - start(o);
    MoveByPixels(*o, horizontal ? d : 0, horizontal ? 0 : d);
    u += gaps ? extent(o) + gap : gap;
  }
}

int MinimumSelection(int command) {
  switch (command) {
    case acSpaceX:
    case acSpaceY: return 3;
    case acLabelCentreX:
    case acLabelCentreY: return 1;
    default: return 2;
  }
}

}  // namespace

bool AlignSelection(TLabelDocument& doc, int command) {
  if (command < acLeft || command > acLabelCentreY || doc.SelectionCount() < MinimumSelection(command)) return false;
  const std::vector<TOAControl*> selection = doc.Selection();
  doc.HideHandles();
  doc.ForgetRotation();
  RecordAction(doc, opMoved, selection, false);
  if (command == acSpaceX || command == acSpaceY) {
    SpaceEvenly(selection, command == acSpaceX);
  } else {
    const TReference r = ReferenceOf(selection);
    const int p = doc.ZoomPercent();
    const int labelShiftX = (doc.PagePixels().LabelWidthPx * p / 100 + r.minLeft - r.maxRight) / 2 - r.minLeft;
    const int labelShiftY = (doc.PagePixels().LabelHeightPx * p / 100 + r.minTop - r.maxBottom) / 2 - r.minTop;
    for (TOAControl* o : selection) {
      int left = o->Left(), top = o->Top();
      switch (command) {
        case acLeft: left = r.minLeft; break;
        case acCentreX: left = r.centreX - o->Width() / 2; break;
        case acRight: left = r.maxRight - o->Width(); break;
        case acTop: top = r.minTop; break;
        case acCentreY: top = r.centreY - o->Height() / 2; break;
        case acBottom: top = r.maxBottom - o->Height(); break;
        case acLabelCentreX: left += labelShiftX; break;
        case acLabelCentreY: top += labelShiftY; break;
        default: break;
      }
      MoveByPixels(*o, left - o->Left(), top - o->Top());
    }
  }
  doc.UpdateRegistry(selection);
  doc.SetModified(true);
  doc.ShowHandles();
  doc.ShowSelectionInfo();
  doc.RefreshCommandStates();
  return true;
}

}  // namespace stikora
