/*
 * Picks the completion step by the tool number; a tool other than text, barcode or image takes the
 * default branch and succeeds without asking.
 */
#include "document/ui/NewObjectSteps.h"

#include "document/ui/PropertyDialogs.h"
#include "objects/ObjectClasses.h"
#include "objects/ui/ImagePictureDialog.h"

namespace stikora {

bool RunNewObjectStep(int tool, QWidget* parent, TLabelDocument& document, TOAControl& object) {
  switch (tool) {
    case tlText: return CompleteNewText(parent, document, object);
    case tlBarCode: return CompleteNewBarcode(parent, document, object);
    case tlImage: return CompleteNewImage(parent, object);
    default: return true;
  }
}

}  // namespace stikora
