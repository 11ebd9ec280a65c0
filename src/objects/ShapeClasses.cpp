// Registers the line, rectangle, ellipse and inverse-area objects with the document's tool
// table, so that their tools, label files and the clipboard create them.
#include <cstdlib>

#include "objects/OAEllipse.h"
#include "objects/OAHVLine.h"
#include "objects/OAInvertArea.h"
#include "objects/OALine.h"
#include "objects/OARectangle.h"
#include "objects/ObjectClasses.h"

namespace stikora {
namespace {

// A line from the drag's start to its end; a drag that ends where it started draws nothing.
bool PlaceSlopedLine(TOAControl& object, const TCreateRequest& request) {
  auto* line = dynamic_cast<TOALineControl*>(&object);
  if (!line || request.start == request.end) return false;
  line->SetZoom(request.zoom);
  line->SetPoints(request.start, request.end);
  return !request.completeInUi || request.completeInUi(object);
}

// A horizontal or vertical line along the drag's longer direction, its end moved onto that axis.
bool PlaceAxisLine(TOAControl& object, const TCreateRequest& request) {
  auto* line = dynamic_cast<TOAHVLine*>(&object);
  if (!line) return false;
  const QPoint d = request.end - request.start;
  const bool vertical = std::abs(d.y()) > std::abs(d.x());
  const QPoint end = vertical ? QPoint(request.start.x(), request.end.y()) : QPoint(request.end.x(), request.start.y());
  if (end == request.start) return false;
  line->SetZoom(request.zoom);
  line->SetStyle(vertical ? lsLeft : lsTop);
  line->SetPoints(request.start, end);
  return !request.completeInUi || request.completeInUi(object);
}

template <typename T>
TObjectClass::ConstructFn Construct() {
  return [](TObjectHost* owner) { return std::make_unique<T>(owner); };
}

const bool registered = [] {
  TObjectClasses::Register({tlLine, QStringLiteral("TOALine"), Construct<TOALine>(), PlaceSlopedLine});
  TObjectClasses::Register({tlHVLine, QStringLiteral("TOAHVLine"), Construct<TOAHVLine>(), PlaceAxisLine});
  TObjectClasses::Register({tlRectangle, QStringLiteral("TOARectangle"), Construct<TOARectangle>(), PlaceFromDraggedBox});
  TObjectClasses::Register({tlEllipse, QStringLiteral("TOAEllipse"), Construct<TOAEllipse>(), PlaceFromDraggedBox});
  TObjectClasses::Register({tlInvertArea, QStringLiteral("TOAInvertArea"), Construct<TOAInvertArea>(), PlaceFromDraggedBox});
  return true;
}();

}  // namespace
}  // namespace stikora
