// The image tool asks for the picture before the new image is placed.
#include "document/ui/NewObjectSteps.h"
#include "objects/ObjectClasses.h"
#include "objects/ui/ImagePictureDialog.h"

namespace stikora {
namespace {

const bool registered =
    (RegisterNewObjectStep(tlImage, [](QWidget* parent, TLabelDocument&, TOAControl& o) { return CompleteNewImage(parent, o); }),
     true);

}  // namespace
}  // namespace stikora
