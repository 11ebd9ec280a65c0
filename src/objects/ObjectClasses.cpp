#include "objects/ObjectClasses.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "objects/OABoxControl.h"

namespace stikora {
namespace {

std::array<std::optional<TObjectClass>, kToolCount>& Table() {
  static std::array<std::optional<TObjectClass>, kToolCount> table;
  return table;
}

bool IsDrawingTool(int kind) { return kind > tlSelect && kind < kToolCount; }

}  // namespace

QString ClassNameForTool(int tool) {
  static const char* const kNames[kToolCount] = {
      "", "TOAText", "TOABarCode", "TOAImage", "TOALine", "TOARectangle", "TOAEllipse", "TOAHVLine", "TOAInvertArea",
  };
  return IsDrawingTool(tool) ? QString::fromLatin1(kNames[tool]) : QString();
}

std::optional<TObjectClass> TObjectClasses::Register(TObjectClass cls) {
  if (!IsDrawingTool(cls.kind) || !cls.construct) return std::nullopt;
  std::optional<TObjectClass> previous = std::move(Table()[cls.kind]);
  Table()[cls.kind] = std::move(cls);
  return previous;
}

void TObjectClasses::Unregister(int kind) {
  if (IsDrawingTool(kind)) Table()[kind].reset();
}

const TObjectClass* TObjectClasses::ForKind(int kind) {
  if (!IsDrawingTool(kind) || !Table()[kind]) return nullptr;
  return &*Table()[kind];
}

const TObjectClass* TObjectClasses::ForName(const QString& className) {
  for (const auto& entry : Table())
    if (entry && entry->className.compare(className, Qt::CaseInsensitive) == 0) return &*entry;
  return nullptr;
}

bool PlaceFromDraggedBox(TOAControl& object, const TCreateRequest& request) {
  auto* box = dynamic_cast<TOASizedControl*>(&object);
  if (!box) return false;
  const int left = std::min(request.start.x(), request.end.x());
  const int top = std::min(request.start.y(), request.end.y());
  const int width = std::abs(request.end.x() - request.start.x());
  const int height = std::abs(request.end.y() - request.start.y());
  if (width == 0 || height == 0) return false;
  box->SetZoom(request.zoom);
  box->SetVirLeft(left);
  box->SetVirTop(top);
  box->SetVirWidth(width);
  box->SetVirHeight(height);
  return !request.completeInUi || request.completeInUi(object);
}

bool PlaceAtDragStart(TOAControl& object, const TCreateRequest& request) {
  auto* box = dynamic_cast<TOABoxControl*>(&object);
  if (!box) return false;
  box->SetZoom(request.zoom);
  box->SetVirLeft(request.start.x());
  box->SetVirTop(request.start.y());
  return !request.completeInUi || request.completeInUi(object);
}

}  // namespace stikora
