#pragma once

#include <QImage>
#include <QWidget>

#include "document/PageSetup.h"

namespace stikora {

// A picture of a page: the paper, its margins and the grid of labels on it, scaled to fit.
class TPagePreview : public QWidget {
  Q_OBJECT

 public:
  explicit TPagePreview(QWidget* parent = nullptr);

  void SetPage(const TPageSetup& page);
  const TPageSetup& Page() const { return page_; }
  // What one label shows (a sample's objects), drawn into every label of the page; a null
  // picture leaves the labels plain.
  void SetLabelPicture(const QImage& picture);
  const QImage& LabelPicture() const { return picture_; }
  // The label rectangles in widget pixels, in row order; empty when the page has no size.
  QList<QRectF> LabelRects() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Pixels per tenth of a millimetre and the paper's top-left corner.
  double Scale() const;
  QPointF Origin() const;

  TPageSetup page_;
  QImage picture_;
};

// The information line under a page picture: paper and label size in millimetres, the grid of
// labels and the gaps.
QString PageInfoText(const TPageSetup& page);

}  // namespace stikora
