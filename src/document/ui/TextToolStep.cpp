// The text tool opens the text property dialog before the new text is placed.
#include "document/ui/NewObjectSteps.h"
#include "document/ui/PropertyDialogs.h"
#include "objects/ObjectClasses.h"

namespace stikora {
namespace {

const bool registered = (RegisterNewObjectStep(tlText, CompleteNewText), true);

}  // namespace
}  // namespace stikora
