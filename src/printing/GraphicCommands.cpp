#include "printing/GraphicCommands.h"

#include "base/LegacyCodePage.h"
#include "printing/CommandLine.h"
#include "printing/Pcx.h"
#include "printing/PrintContext.h"
#include "printing/RenderMemo.h"

namespace stikora {

QByteArray StoredGraphicName(const QString& objectName) { return ToLegacy(objectName.right(8)); }

namespace {

QByteArray DownloadOf(const QByteArray& name, const QByteArray& pcx) {
  QByteArray out;
  out.reserve(pcx.size() + name.size() + 16);
  out += "GM\"" + name + "\"" + QByteArray::number(pcx.size()) + "\n";
  out += pcx;
  return out;
}

}  // namespace

QByteArray GraphicDownload(const QByteArray& name, const QImage& picture, bool barcodeText) {
  return DownloadOf(name, PcxFile(picture, barcodeText));
}

bool DownloadPcx(TPrintContext& ctx, const QImage& picture, const QByteArray& name, int portKind, bool barcodeText) {
  if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) return true;
  const QByteArray pcx = ctx.Renderings().Pcx(name, picture, barcodeText);
  if (ctx.GraphicStored(name, pcx)) return true;
  if (!ctx.Send(portKind, DownloadOf(name, pcx))) return false;
  ctx.NoteGraphicStored(name, pcx);
  return true;
}

QByteArray PlaceGraphicLine(int x, int y, const QByteArray& name) {
  return TCommandLine("GG").Field(x).Field(y).Quoted(name).Line();
}

bool PlaceGraphic(TPrintContext& ctx, int x, int y, const QByteArray& name, int portKind) {
  return ctx.Send(portKind, PlaceGraphicLine(x, y, name));
}

}  // namespace stikora
