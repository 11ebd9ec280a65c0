#pragma once

#include <QImage>
#include <QSizeF>

namespace stikora {

class TLabelDocument;

// The label as the designer shows it at the document's zoom: the label area in white with
// every object painted on it the way the workspace paints them (without the frame line and
// the grey surroundings of the window).
QImage LabelScreenPicture(TLabelDocument& document);

// The label's own size in millimetres.
QSizeF LabelSizeMm(const TLabelDocument& document);

}  // namespace stikora
