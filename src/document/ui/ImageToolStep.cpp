// The image tool asks for the picture before the new image is placed.
#include "document/ui/NewObjectSteps.h"
#include "objects/ObjectClasses.h"
#include "objects/ui/ImagePictureDialog.h"

namespace stikora {
namespace {

const bool registered = (RegisterNewObjectStep(tlImage, CompleteNewImage), true);

}  // namespace
}  // namespace stikora
