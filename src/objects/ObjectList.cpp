#include "objects/ObjectList.h"

#include <algorithm>

namespace stikora {

TObjectList::~TObjectList() {
  onInvalidate_ = nullptr;  // objects must not report back while they are destroyed
  objects_.clear();
}

TOAControl* TObjectList::Add(std::unique_ptr<TOAControl> object) { return Insert(objects_.size(), std::move(object)); }

TOAControl* TObjectList::Insert(size_t index, std::unique_ptr<TOAControl> object) {
  TOAControl* raw = object.get();
  index = std::min(index, objects_.size());
  objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
  if (raw) InvalidateRect(raw->BoundsRect());
  return raw;
}

std::unique_ptr<TOAControl> TObjectList::Take(const TOAControl* object) {
  const int i = IndexOf(object);
  if (i < 0) return nullptr;
  std::unique_ptr<TOAControl> taken = std::move(objects_[static_cast<size_t>(i)]);
  objects_.erase(objects_.begin() + i);
  InvalidateRect(taken->BoundsRect());
  return taken;
}

void TObjectList::Clear() {
  for (const auto& o : objects_) InvalidateRect(o->BoundsRect());
  objects_.clear();
}

int TObjectList::IndexOf(const TOAControl* object) const {
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].get() == object) return static_cast<int>(i);
  return -1;
}

TOAControl* TObjectList::FindComponent(const QString& name) const {
  for (const auto& o : objects_)
    if (o->Name().compare(name, Qt::CaseInsensitive) == 0) return o.get();
  return nullptr;
}

void TObjectList::InvalidateRect(const QRect& rect) {
  if (onInvalidate_) onInvalidate_(rect);
}

}  // namespace stikora
