/*
 * Draws a page to scale: white paper on grey, the area inside the margins, and the labels in their
 * rows and columns. Sizes stay in tenths of a millimetre until painting, where Scale() gives the
 * pixels per tenth and Origin() the paper's top left corner. The setters only store and ask for a
 * repaint, so the geometry is worked out afresh from the current widget size each time.
 */
#include "app/ui/PagePreview.h"

#include <QPainter>
#include <algorithm>

#include "base/ui/NumberText.h"

namespace stikora {
namespace {

// Pixels kept free at each edge of the widget.
constexpr int kPadding = 6;

QString Mm(int tenths) { return FixedText(tenths / 10.0, 1); }

}  // namespace

TPagePreview::TPagePreview(QWidget* parent) : QWidget(parent) {
  setMinimumSize(200, 200);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  setPalette(p);
}

void TPagePreview::SetPage(const TPageSetup& page) {
  // An unchanged page, as after typing the same value again, causes no repaint.
  if (page == page_) return;
  page_ = page;
  update();
}

void TPagePreview::SetLabelPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

double TPagePreview::Scale() const {
  // Paper that is narrower than the labels on it (margins entered by hand) still shows them.
  const int across = std::max<int>(page_.PaperWidth, page_.LeftMargin + page_.Columns * page_.LabelWidth +
                                                         std::max(page_.Columns - 1, 0) * page_.ColumnGap);
  const int down = std::max<int>(page_.PaperHeight,
                                 page_.TopMargin + page_.Rows * page_.LabelHeight + std::max(page_.Rows - 1, 0) * page_.RowGap);
  if (across <= 0 || down <= 0) return 0;
  // The tighter direction decides. On a 200 × 200 widget 188 pixels remain, so paper of 800 × 600
  // tenths gets min(0.235, 0.313) = 0.235.
  return std::min((width() - 2.0 * kPadding) / across, (height() - 2.0 * kPadding) / down);
}

QPointF TPagePreview::Origin() const {
  const double s = Scale();
  return {(width() - page_.PaperWidth * s) / 2, (height() - page_.PaperHeight * s) / 2};
}

QList<QRectF> TPagePreview::LabelRects() const {
  QList<QRectF> rects;
  const double s = Scale();
  if (s <= 0 || page_.LabelWidth == 0 || page_.LabelHeight == 0) return rects;
  const QPointF o = Origin();
  // Row by row from the top left. With margin 10, width 400 and gap 20, the second column starts
  // at 10 + 420 = 430 tenths.
  for (int r = 0; r < page_.Rows; ++r)
    for (int c = 0; c < page_.Columns; ++c)
      rects << QRectF(o.x() + (page_.LeftMargin + c * (page_.LabelWidth + page_.ColumnGap)) * s,
                      o.y() + (page_.TopMargin + r * (page_.LabelHeight + page_.RowGap)) * s, page_.LabelWidth * s,
                      page_.LabelHeight * s);
  return rects;
}

void TPagePreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const double s = Scale();
  // Without a usable size only the grey background shows.
  if (s <= 0) return;
  const QPointF o = Origin();
  p.fillRect(QRectF(o, QSizeF(page_.PaperWidth * s, page_.PaperHeight * s)), Qt::white);
  // The printable area inside the margins, dashed.
  p.setPen(QPen(QColor(0x60, 0x90, 0xd0), 1, Qt::DashLine));
  p.drawRect(QRectF(o.x() + page_.LeftMargin * s, o.y() + page_.TopMargin * s,
                    (page_.PaperWidth - page_.LeftMargin - page_.RightMargin) * s,
                    (page_.PaperHeight - page_.TopMargin - page_.BottomMargin) * s));
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  p.setPen(QPen(Qt::black, 1));
  // Set after the dashed rectangle, which would otherwise be filled too.
  p.setBrush(QColor(0xff, 0xf4, 0xc8));
  for (const QRectF& r : LabelRects()) {
    p.drawRoundedRect(r, 2, 2);
    // The picture is stretched to the label's rectangle, whatever its own proportions.
    if (!picture_.isNull()) p.drawImage(r, picture_);
  }
}

QString PageInfoText(const TPageSetup& page) {
  // The first arg() call fills %1 to %4 in one go, and the later ones take the lowest markers
  // left, so their order has to match the text.
  return QStringLiteral("%1 × %2 mm  |  %3 × %4 mm  |  %5 × %6  |  %7 / %8 mm")
      .arg(Mm(page.PaperWidth), Mm(page.PaperHeight), Mm(page.LabelWidth), Mm(page.LabelHeight))
      .arg(page.Columns)
      .arg(page.Rows)
      .arg(Mm(page.ColumnGap), Mm(page.RowGap));
}

}  // namespace stikora
