#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "objects/ObjectHost.h"
#include "objects/OAControl.h"

namespace stikora {

// Owns label objects in painting order (first = bottom) and answers name lookups for them.
// The document keeps its objects here; the workspace paints them in this order.
class TObjectList : public TObjectHost {
 public:
  using InvalidateHandler = std::function<void(const QRect&)>;

  TObjectList() = default;
  ~TObjectList() override;

  // Takes ownership; returns the object for convenience.
  TOAControl* Add(std::unique_ptr<TOAControl> object);
  // Inserts at a painting position (0 = bottom).
  TOAControl* Insert(size_t index, std::unique_ptr<TOAControl> object);
  // Removes and returns the object (nullptr when it is not in the list).
  std::unique_ptr<TOAControl> Take(const TOAControl* object);
  void Clear();

  size_t Count() const { return objects_.size(); }
  TOAControl* At(size_t index) const { return objects_[index].get(); }
  // Position in painting order, or -1.
  int IndexOf(const TOAControl* object) const;
  const std::vector<std::unique_ptr<TOAControl>>& Objects() const { return objects_; }

  TOAControl* FindComponent(const QString& name) const override;
  void InvalidateRect(const QRect& rect) override;
  void SetInvalidateHandler(InvalidateHandler handler) { onInvalidate_ = std::move(handler); }

 private:
  std::vector<std::unique_ptr<TOAControl>> objects_;
  InvalidateHandler onInvalidate_;
};

}  // namespace stikora
