#include "objects/ui/ObjectPreview.h"

namespace stikora {

TObjectPreview::TObjectPreview(QColor background, QWidget* parent) : TOAWorkspace(parent) {
  QPalette p = palette();
  p.setColor(QPalette::Base, background);
  setPalette(p);
  objects_.SetInvalidateHandler([this](const QRect&) { update(); });
  SetObjects(&objects_);
}

TObjectPreview::~TObjectPreview() {
  // The objects go first; nothing may paint or be told to while they do.
  SetObjects(nullptr);
  objects_.SetInvalidateHandler(nullptr);
}

}  // namespace stikora
