#pragma once

#include <QPoint>
#include <QStringList>
#include <vector>

namespace stikora {

class TWorkspaceCanvas;

// One selected object's handles as carried in SizeHandlePos.
struct THandleGroup {
  bool isLine = false;
  std::vector<QPoint> points;  // line: 2 end-point handles; box: 8 handles then 4 outline corners
};

// Reads the decimal handle list: per selected object "1","0",2 points (line) or "0","0",12
// points (box). Stops at the first incomplete or malformed group.
std::vector<THandleGroup> ParseHandleGroups(const QStringList& list, int groupCount);

// Draws the handles of the whole selection onto the workspace canvas. The first time after the
// backgrounds were released it saves the pixels under every handle square (a 246-byte bitmap
// each for an 8 × 8 handle) and under the four outline edges into the canvas's stream, so the
// document can erase the handles without repainting.
void PaintSelectionHandles(TWorkspaceCanvas& canvas, const QStringList& handlePos, int selectedCount, int handleSize);

}  // namespace stikora
