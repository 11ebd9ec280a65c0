// The barcode tool opens the barcode property dialog before the new barcode is placed.
#include "document/ui/NewObjectSteps.h"
#include "document/ui/PropertyDialogs.h"
#include "objects/ObjectClasses.h"

namespace stikora {
namespace {

const bool registered = (RegisterNewObjectStep(tlBarCode, CompleteNewBarcode), true);

}  // namespace
}  // namespace stikora
