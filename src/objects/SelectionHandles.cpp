#include "objects/SelectionHandles.h"

#include <QPainter>

#include "objects/Bmp.h"
#include "objects/WorkspaceCanvas.h"

namespace stikora {
namespace {

// Saved squares are always 8 × 8, whatever the handle size, as the stream records are fixed.
constexpr int kSavedSquare = 8;
const QColor kSinglePen(169, 251, 160);
const QColor kSingleBrush(0, 255, 0);
const QColor kMultiBrush(255, 255, 225);  // tooltip background

// A workspace region copied from the canvas as a 24-bit image; parts outside it come out black.
QImage Grab(const TWorkspaceCanvas& canvas, const QRect& r) {
  return canvas.Image().copy(r.translated(-canvas.Origin())).convertToFormat(QImage::Format_RGB888);
}

QRect Strip(QPoint a, QPoint b) {
  return QRect(a, b).normalized();  // inclusive of both end points, one pixel thick
}

void SaveBackgrounds(TWorkspaceCanvas& canvas, const std::vector<THandleGroup>& groups) {
  QByteArray& stream = canvas.HandleBackgrounds();
  stream.clear();
  for (const THandleGroup& g : groups) {
    const int handles = g.isLine ? 2 : 8;
    for (int i = 0; i < handles; ++i)
      bmp::Append24(stream, Grab(canvas, QRect(g.points[i], QSize(kSavedSquare, kSavedSquare))));
    if (!g.isLine) {
      const QPoint* c = &g.points[8];
      for (const QRect& r : {Strip(c[0], c[1]), Strip(c[0], c[2]), Strip(c[1], c[3]), Strip(c[2], c[3])})
        bmp::Append24(stream, Grab(canvas, r));
    }
  }
}

}  // namespace

std::vector<THandleGroup> ParseHandleGroups(const QStringList& list, int groupCount) {
  std::vector<THandleGroup> groups;
  qsizetype i = 0;
  auto next = [&](bool& ok) -> int {
    if (i >= list.size()) {
      ok = false;
      return 0;
    }
    return list[i++].toInt(&ok);
  };
  for (int n = 0; n < groupCount; ++n) {
    bool ok = true;
    THandleGroup g;
    g.isLine = next(ok) == 1;
    next(ok);
    const int pointCount = g.isLine ? 2 : 12;
    for (int p = 0; p < pointCount && ok; ++p) {
      const int x = next(ok);
      const int y = next(ok);
      g.points.emplace_back(x, y);
    }
    if (!ok) break;
    groups.push_back(std::move(g));
  }
  return groups;
}

void PaintSelectionHandles(TWorkspaceCanvas& canvas, const QStringList& handlePos, int selectedCount, int handleSize) {
  const std::vector<THandleGroup> groups = ParseHandleGroups(handlePos, selectedCount);
  if (canvas.BackgroundsSaved() == 0) {
    canvas.SetBackgroundsSaved(1);
    SaveBackgrounds(canvas, groups);
  }
  QPainter& p = canvas.Painter();
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const bool single = selectedCount == 1;
  QPen outline(single ? kSinglePen : QColor(Qt::black), 0, single ? Qt::SolidLine : Qt::DotLine);
  const QBrush fill(single ? kSingleBrush : kMultiBrush);
  const QPen handlePen(Qt::black, 0, Qt::SolidLine);
  for (const THandleGroup& g : groups) {
    if (!g.isLine) {
      const QPoint* c = &g.points[8];
      p.setPen(outline);
      p.drawLine(c[0], c[1]);
      p.drawLine(c[0], c[2]);
      p.drawLine(c[2], c[3]);
      p.drawLine(c[1], c[3]);
    }
    const int handles = g.isLine ? 2 : 8;
    p.setPen(handlePen);
    p.setBrush(fill);
    for (int i = 0; i < handles; ++i) p.drawRect(QRect(g.points[i], QSize(handleSize - 1, handleSize - 1)));
  }
  p.restore();
}

}  // namespace stikora
