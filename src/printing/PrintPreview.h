#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace stikora {

class TLabelDocument;

// The label's size in printer dots at its printer's resolution.
QSize LabelDots(const TLabelDocument& document);

// The label as its printer receives it: one label's form built as a print of identical labels
// builds it, and drawn as the printer draws it (FormPicture) at the label's resolution, one
// bit per pixel, the label's size in dots. Nothing, with a reason in *error, when the form
// cannot be built.
std::optional<QImage> PrintPreview(TLabelDocument& document, QString* error);

}  // namespace stikora
