#include "objects/ReusedImage.h"

namespace stikora {

void ReuseOrAllocate(QImage& image, QSize size, QImage::Format format) {
  if (!image.isNull() && image.size() == size && image.format() == format && image.isDetached()) return;
  image = QImage();  // the old memory goes before the new is taken
  image = QImage(size, format);
}

}  // namespace stikora
