#include "objects/OAInvertArea.h"

#include <QPainter>
#include <algorithm>

namespace stikora {

TOAInvertArea::TOAInvertArea(TObjectHost* owner) : TOAShapeControl(owner, osInvertArea, QStringLiteral("InvertArea")) {
  SetObjBitMode(3);
  Batch([&] {
    SetVirWidth(5);
    SetVirHeight(5);
  });
}

void TOAInvertArea::Render() {
  const int w = std::max(Width(), 1);
  const int h = std::max(Height(), 1);
  QImage img(w, h, QImage::Format_RGB888);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.setPen(Qt::black);
    p.drawRect(0, 0, w - 1, h - 1);
  }
  constexpr int m = PsRec::kMargin;
  area_ = PsRec{};
  area_.Reset(h + 3 * m);
  for (int y = -m; y < h + m; ++y) area_.SetRow(y, PsRow::Span(-m, w + m));
  SetDstBitmap(img);
}

}  // namespace stikora
