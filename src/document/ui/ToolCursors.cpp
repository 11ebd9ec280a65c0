#include "document/ui/ToolCursors.h"

#include <QPainter>
#include <QPixmap>

#include "objects/ObjectClasses.h"

namespace stikora {

QCursor ToolCursor(int tool) {
  if (tool <= tlSelect || tool >= kToolCount) return QCursor(Qt::ArrowCursor);
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  const int c = kToolHotSpotOffset;
  // White under black so the cross shows on the black label frame and on objects alike.
  for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
    p.setPen(QPen(colour, width));
    p.drawLine(c - 7, c, c + 7, c);
    p.drawLine(c, c - 7, c, c + 7);
  }
  // The tool number in the corner tells the armed tools apart.
  p.setPen(Qt::black);
  QFont font = p.font();
  font.setPixelSize(9);
  p.setFont(font);
  p.drawText(QRect(12, 12, 12, 12), Qt::AlignCenter, QString::number(tool));
  p.end();
  return QCursor(pixmap, 0, 0);
}

}  // namespace stikora
