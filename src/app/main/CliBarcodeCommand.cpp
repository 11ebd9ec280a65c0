#include <cmath>
#include <cstdio>

#include "app/main/CliPictureCommands.h"
#include "barcode/BarCodeTypeNames.h"
#include "barcode/SymbolPicture.h"
#include "objects/PictureExport.h"

namespace stikora {
namespace {

void Say(const QString& text) { std::fprintf(stderr, "stikora-cli: %s\n", text.toLocal8Bit().constData()); }

}  // namespace

int RunBarcode(const TCliOptions& opts) {
  const std::optional<TBarCodeType> type = BarCodeTypeFromText(opts.symbology);
  if (!type) {
    Say(QStringLiteral("unknown barcode type %1: give a name from bcCodeIndustrial25 to bcCodeUCCEAN128DZJG, "
                       "or its number 0 to 23")
            .arg(opts.symbology));
    return 2;
  }
  TSymbolRequest request;
  request.Type = *type;
  request.Data = opts.symbolData;
  request.Narrow = opts.narrow;
  request.Wide = opts.wide;
  request.Height = opts.height;
  request.Dpi = opts.dpi;
  request.Angle = opts.angle;
  request.ShowText = opts.showText;
  request.Check = opts.check;
  const TSymbolPicture symbol = RenderSymbol(request);
  if (!symbol.ok()) {
    Say(QStringLiteral("%1 refuses \"%2\": %3").arg(BarCodeTypeName(*type), opts.symbolData, QString(symbol.Reason).replace(u'\n', u' ').simplified()));
    return 2;
  }
  const double mmPerDot = 25.4 / opts.dpi;
  const QSizeF sizeMm(symbol.Picture.width() * mmPerDot, symbol.Picture.height() * mmPerDot);
  QString error;
  if (!ExportPicture(symbol.Picture, sizeMm, opts.outputFile, &error)) {
    Say(QStringLiteral("cannot write %1: %2").arg(opts.outputFile, error));
    return 1;
  }
  Say(QStringLiteral("wrote %1 (%2 x %3 dots at %4 dpi)")
          .arg(opts.outputFile)
          .arg(symbol.Picture.width())
          .arg(symbol.Picture.height())
          .arg(opts.dpi));
  return 0;
}

}  // namespace stikora
