/*
 * Builds the commands that store a picture in the printer and print it from there. A download runs
 * from the name check through PCX conversion to a lookup of what the printer already holds, and
 * sends only when that lookup misses. Placement refers to the picture by the same shortened name,
 * so it relies on an earlier download for the object.
 */
#include "printing/GraphicCommands.h"

#include "base/LegacyCodePage.h"
#include "objects/OAControl.h"
#include "printing/Pcx.h"
#include "printing/PrintContext.h"
#include "printing/RenderMemo.h"

namespace stikora {

// "InvoiceLogo" becomes "oiceLogo"; download and placement must both go through here or the names
// would not match.
QString StoredGraphicName(const QString& objectName) { return objectName.right(8); }

TCommandLine GraphicDownloadLine(const QString& name, qsizetype pcxSize) {
  TCommandLine line("GM");
  line.Quoted(name, TFieldKind::GraphicName).Suffix(QByteArray::number(pcxSize));
  return line;
}

namespace {

QByteArray DownloadOf(const TCommandLine& line, const QByteArray& pcx) {
  if (line.Fault()) return {};
  QByteArray out;
  out.reserve(pcx.size() + line.Text().size() + 1);
  out += line.Text() + '\n';
  out += pcx;
  return out;
}

}  // namespace

QByteArray GraphicDownload(const QString& name, const QImage& picture, bool barcodeText) {
  const QByteArray pcx = PcxFile(picture, barcodeText);
  return DownloadOf(GraphicDownloadLine(name, pcx.size()), pcx);
}

bool DownloadPcx(TPrintContext& ctx, const QImage& picture, const TOAControl& object, int portKind, bool barcodeText) {
  if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) return true;
  const QString name = StoredGraphicName(object.Name());
  // Size 0 serves the name check; the line is built again once the PCX length is known.
  const TCommandLine line = GraphicDownloadLine(name, 0);
  // The name is refused before anything is rendered for it.
  if (line.Fault()) return ctx.Send(portKind, line, object);
  const QByteArray key = ToLegacy(name);
  const QByteArray pcx = ctx.Renderings().Pcx(key, picture, barcodeText);
  if (ctx.GraphicStored(key, pcx)) return true;
  if (!ctx.Send(portKind, DownloadOf(GraphicDownloadLine(name, pcx.size()), pcx))) return false;
  // Noted after a successful send, so a failed download is tried again next time.
  ctx.NoteGraphicStored(key, pcx);
  return true;
}

TCommandLine PlaceGraphicLine(int x, int y, const QString& name) {
  TCommandLine line("GG");
  line.Field(x).Field(y).Quoted(name, TFieldKind::GraphicName);
  return line;
}

bool PlaceGraphic(TPrintContext& ctx, int x, int y, const TOAControl& object, int portKind) {
  return ctx.Send(portKind, PlaceGraphicLine(x, y, StoredGraphicName(object.Name())), object);
}

}  // namespace stikora
