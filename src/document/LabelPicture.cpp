#include "document/LabelPicture.h"

#include "document/LabelDocument.h"
#include "objects/OAControl.h"
#include "objects/WorkspaceCanvas.h"

namespace stikora {

QImage LabelScreenPicture(TLabelDocument& document) {
  const TPagePixels& px = document.PagePixels();
  const int p = document.ZoomPercent();
  // The designer's frame stands on the last column and row; the label area ends before it.
  const QSize size(std::max(px.LabelWidthPx * p / 100, 1), std::max(px.LabelHeightPx * p / 100, 1));
  TWorkspaceCanvas canvas;
  canvas.Reset(size, Qt::white);
  for (TOAControl* object : document.ObjectPointers()) object->Paint(canvas);
  canvas.End();
  return canvas.Image().convertToFormat(QImage::Format_RGB32);
}

QSizeF LabelSizeMm(const TLabelDocument& document) {
  const TPageSetup& page = document.PageSetup();
  return {page.LabelWidth / 10.0, page.LabelHeight / 10.0};
}

}  // namespace stikora
