#pragma once

#include <QColor>
#include <memory>

#include "objects/ObjectList.h"
#include "objects/ui/OAWorkspace.h"

namespace stikora {

// A small workspace of its own that shows label objects as a dialog's live preview. It owns
// the objects and paints again whenever one of them changes.
class TObjectPreview : public TOAWorkspace {
  Q_OBJECT

 public:
  explicit TObjectPreview(QColor background, QWidget* parent = nullptr);
  ~TObjectPreview() override;

  // A new object of the kind, owned and shown by the preview.
  template <typename T>
  T* Add() {
    auto object = std::make_unique<T>(&objects_);
    T* added = object.get();
    objects_.Add(std::move(object));
    update();
    return added;
  }

 private:
  TObjectList objects_;
};

}  // namespace stikora
