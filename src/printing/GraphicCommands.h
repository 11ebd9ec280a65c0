#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace stikora {

class TPrintContext;

// Name a graphic is stored under in the printer: the last eight characters of the object's
// name. Objects whose names end alike share one stored graphic.
QByteArray StoredGraphicName(const QString& objectName);

// "GM" with the quoted name and the PCX size, one LF, then the PCX file.
QByteArray GraphicDownload(const QByteArray& name, const QImage& picture, bool barcodeText);
// Converts the picture to PCX and stores it in the printer under the name. A picture without
// pixels sends nothing.
bool DownloadPcx(TPrintContext& ctx, const QImage& picture, const QByteArray& name, int portKind,
                 bool barcodeText = false);

// "GG" x, y and the quoted name: prints a stored graphic.
QByteArray PlaceGraphicLine(int x, int y, const QByteArray& name);
bool PlaceGraphic(TPrintContext& ctx, int x, int y, const QByteArray& name, int portKind);

}  // namespace stikora
