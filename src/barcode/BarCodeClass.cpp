// Registers the barcode object with the document's tool table (so that the barcode tool, label
// files and the clipboard create TOABarCode objects) and with the bound-object refresh.
#include "barcode/BarCodeText.h"
#include "barcode/OABarCode.h"
#include "data/BoundObjects.h"
#include "data/BoundValue.h"
#include "document/ObjectClasses.h"

namespace stikora {
namespace {

// A new barcode drawn with the barcode tool: the initial settings at the document's zoom and
// printer resolution, placed at the drag's start; then the property dialog, whose cancel
// discards it.
bool PlaceNewBarCode(TOAControl& object, const TCreateRequest& request) {
  auto* barcode = dynamic_cast<TOABarCode*>(&object);
  if (!barcode) return false;
  barcode->SetIsRefresh(0);
  barcode->SetZoom(request.zoom);
  barcode->SetVirLeft(request.start.x());
  barcode->SetVirTop(request.start.y());
  barcode->SetPrnDPI(request.printerDpi);
  barcode->SetIsRefresh(1);
  barcode->RebuildPicture();
  return !request.completeInUi || request.completeInUi(object);
}

// A variable's value as barcode data: the refresh rules per symbology; the two GS1-128 forms,
// which those rules leave alone, take the value made fit as the property dialog does.
void ApplyBoundValue(TOAControl& object, const QString& value, const QString& placeholder) {
  auto& barcode = static_cast<TOABarCode&>(object);
  const TBarCodeType type = barcode.BarCodeType();
  if (IsTwoDimensional(type)) {
    barcode.SetData(BoundBarcodeData(type, value, placeholder));
  } else if (type == bcCodeUCCEAN128 || type == bcCodeUCCEAN128DZJG) {
    barcode.SetText(NormalizeBarcodeData(type, value.trimmed().isEmpty() ? placeholder : value));
  } else {
    barcode.SetText(BoundBarcodeData(type, value, placeholder));
  }
}

const bool registered = [] {
  TObjectClasses::Register({tlBarCode, QStringLiteral("TOABarCode"),
                            [](TObjectHost* owner) { return std::make_unique<TOABarCode>(owner); }, PlaceNewBarCode});
  RegisterBoundValueApplier(osBarCode, ApplyBoundValue);
  return true;
}();

}  // namespace
}  // namespace stikora
