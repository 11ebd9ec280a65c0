#pragma once

#include <QColor>
#include <QImage>
#include <vector>

#include "objects/OABoxControl.h"
#include "objects/ObjectList.h"

namespace stikora::test {

// A box object that renders as a plain colour block; stands in for the real kinds.
class TSolidBox : public TOASizedControl {
 public:
  TSolidBox(TObjectHost* owner, int objStyle = osRectangle, const QString& base = QStringLiteral("Box"),
            QColor colour = Qt::black)
      : TOASizedControl(owner, objStyle, base), colour_(colour) {}

  int renders = 0;
  int angleChanges = 0;

 protected:
  void Rerender() override {
    ++renders;
    QImage img(std::max(Width(), 1), std::max(Height(), 1), QImage::Format_RGB888);
    img.fill(colour_);
    SetDstBitmap(img);
  }
  void ApplyAngle() override { ++angleChanges; }

 private:
  QColor colour_;
};

// Records the rectangles objects ask to have repainted.
struct TInvalidateLog {
  std::vector<QRect> rects;
  void Attach(TObjectList& list) {
    list.SetInvalidateHandler([this](const QRect& r) { rects.push_back(r); });
  }
};

}  // namespace stikora::test
