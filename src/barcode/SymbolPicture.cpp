/*
 * Renders one barcode on its own by configuring a temporary TOABarCode and taking the one-bit
 * bitmap of its print copy. Settings the request leaves open are first filled from the symbology's
 * presets; the object then checks and draws the data, and the result carries either a picture or a
 * reason. Refused data is explained by DataCheckMessage, which joins a general sentence and a hint
 * looked up by result code.
 */
#include "barcode/SymbolPicture.h"

#include "barcode/BarcodeChoices.h"
#include "barcode/OABarCode.h"
#include "base/Messages.h"
#include "objects/Units.h"

namespace stikora {

QString DataCheckMessage(TDataCheck check) {
  QString key;
  switch (check) {
    case TDataCheck::BadCharacter: key = QStringLiteral("message4"); break;
    case TDataCheck::BadLength: key = QStringLiteral("message5"); break;
    case TDataCheck::ZeroHeight: key = QStringLiteral("message6"); break;
    case TDataCheck::BadWidth: key = QStringLiteral("message7"); break;
    case TDataCheck::Ok: return {};
  }
  return Msg(QStringLiteral("BarcodePropFormInside"), QStringLiteral("message3"), QStringLiteral("The barcode data is not valid.")) +
         QStringLiteral("\n\n") + Msg(QStringLiteral("All"), QStringLiteral("tishi2"), QStringLiteral("Hint: ")) +
         Msg(QStringLiteral("All"), key);
}

namespace {

// The request with what it leaves open filled in as the barcode dialog presets it.
TSymbolRequest WithDialogPresets(TSymbolRequest r) {
  // Filled before the early return below, because RenderSymbol dereferences Check without testing
  // it, while empty widths and heights are simply not passed on.
  if (!r.Check) r.Check = PresetCheck(r.Type);
  TSymbologyPreset preset{};
  if (!SymbologyPreset(r.Type, r.Dpi, preset)) return r;
  // The preset millimetres become dots as the dialog stores them.
  if (!r.Height) r.Height = RoundToInt(preset.heightTenthsMm * r.Dpi / 254.0);
  if (!r.Narrow) {
    r.Narrow = preset.narrowDots;
    // The preset wide width is used only together with the preset narrow one. A preset without a
    // wide width falls through to twice the narrow: 3 dots give 6.
    if (!r.Wide && preset.wideDots > 0) r.Wide = preset.wideDots;
  }
  // A narrow width of its own takes the ratio list's first entry, 1:2, as in the dialog.
  if (!r.Wide) r.Wide = 2 * *r.Narrow;
  return r;
}

}  // namespace

TSymbolPicture RenderSymbol(const TSymbolRequest& request) {
  const TSymbolRequest r = WithDialogPresets(request);
  TOABarCode barcode(nullptr);
  // All settings go in between SetIsRefresh(0) and SetIsRefresh(1), so RebuildPicture works from
  // the complete set.
  barcode.SetIsRefresh(0);
  barcode.SetBarCodeType(r.Type);
  barcode.SetPrnDPI(r.Dpi);
  if (r.Type == bcCodeQR) {
    barcode.SetData(r.Data);
    if (r.Narrow) barcode.SetQRcodeElement(*r.Narrow);
  } else if (r.Type == bcCodePDF417) {
    barcode.SetData(r.Data);
    if (r.Narrow) barcode.SetPDFBaseWidth(*r.Narrow);
    if (r.Height) barcode.SetPDFBaseHeight(*r.Height);
  } else {
    barcode.SetText(r.Data);
    if (r.Narrow) barcode.SetBarNarrow(*r.Narrow);
    if (r.Wide) barcode.SetBarWide(*r.Wide);
    if (r.Height) barcode.SetBarHeight(*r.Height);
  }
  barcode.SetShowText(r.ShowText);
  barcode.SetParity(*r.Check);
  barcode.SetAngle(r.Angle);
  barcode.SetIsRefresh(1);
  barcode.RebuildPicture();

  TSymbolPicture out;
  out.Check = barcode.DataCheckResult();
  if (out.Check != TDataCheck::Ok) {
    out.Reason = DataCheckMessage(out.Check);
    return out;
  }
  const std::unique_ptr<TOABarCode> copy = barcode.PrintCopy();
  // Data that passed the check can still fail to encode. Check then stays Ok and only Reason
  // tells, so callers must ask ok().
  if (copy->DataCheck() != 1 || copy->ErrFlag() == 1 || copy->MonoBitmap().isNull()) {
    out.Reason = QStringLiteral("The data cannot be encoded as this symbol (too long for its settings?).");
    return out;
  }
  out.Picture = copy->MonoBitmap();
  return out;
}

}  // namespace stikora
