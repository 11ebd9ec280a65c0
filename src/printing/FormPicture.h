#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace stikora {

// What a printer makes of one form of this program's command stream, drawn on a label of
// `labelDots` at `dpi`: stored graphics ("GM") placed where "GG" puts them, texts in the
// resident fonts ("A") and the symbologies the printer draws itself ("B") at their anchors,
// bars ("LO"), boxes and reverse areas ("X"). Everything else in the stream (job setup, form
// end, counters and variables of stored forms) does not mark the label. The result has one
// bit per pixel, index 1 black.
QImage FormPicture(const QByteArray& form, QSize labelDots, int dpi);

}  // namespace stikora
