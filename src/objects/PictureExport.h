#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace stikora {

// A picture of a label or a symbol written for other programs, chosen by the file's extension:
// .png (1-bit pictures stay 1-bit; the resolution recorded so that it prints at sizeMm),
// .pdf (one page of sizeMm with the picture filling it) or .svg (black pixels as rectangles,
// sizeMm as its size). False with a reason in *error.
bool ExportPicture(const QImage& picture, QSizeF sizeMm, const QString& path, QString* error);

// True when the path ends in one of the extensions (lower case, without the dot).
bool IsExportFormat(const QString& path, const QStringList& allowed);

// The black pixels of a picture as SVG rectangles: each horizontal run, merged with the runs
// of the same columns below it, so a linear symbol becomes one rectangle per bar.
QByteArray PictureSvg(const QImage& picture, QSizeF sizeMm);

}  // namespace stikora
