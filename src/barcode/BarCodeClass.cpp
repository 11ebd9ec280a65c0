// Registers the barcode object with the tool table (so that the barcode tool, label files and
// the clipboard create TOABarCode objects).
#include "barcode/BarCodeText.h"
#include "barcode/OABarCode.h"
#include "objects/ObjectClasses.h"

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

const bool registered = [] {
  TObjectClasses::Register({tlBarCode, QStringLiteral("TOABarCode"),
                            [](TObjectHost* owner) { return std::make_unique<TOABarCode>(owner); }, PlaceNewBarCode});
  return true;
}();

}  // namespace
}  // namespace stikora
