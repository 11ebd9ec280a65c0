#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "printing/CommandLine.h"

namespace stikora {

class TOAControl;
class TPrintContext;

// Name a graphic is stored under in the printer: the last eight characters of the object's
// name. Objects whose names end alike share one stored graphic.
QString StoredGraphicName(const QString& objectName);

// "GM" with the quoted name and the PCX size (the LF and the PCX file follow it).
TCommandLine GraphicDownloadLine(const QString& name, qsizetype pcxSize);
// The whole download: the line, one LF, then the PCX file; empty when the name cannot be sent.
QByteArray GraphicDownload(const QString& name, const QImage& picture, bool barcodeText);
// Converts the picture to PCX and stores it in the printer under the object's name. A picture
// without pixels sends nothing.
bool DownloadPcx(TPrintContext& ctx, const QImage& picture, const TOAControl& object, int portKind,
                 bool barcodeText = false);

// "GG" x, y and the quoted name: prints a stored graphic.
TCommandLine PlaceGraphicLine(int x, int y, const QString& name);
bool PlaceGraphic(TPrintContext& ctx, int x, int y, const TOAControl& object, int portKind);

}  // namespace stikora
