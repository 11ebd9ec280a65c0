#include "document/ui/NewObjectSteps.h"

#include <map>

namespace stikora {
namespace {

std::map<int, TNewObjectStep>& Steps() {
  static std::map<int, TNewObjectStep> steps;
  return steps;
}

}  // namespace

void RegisterNewObjectStep(int tool, TNewObjectStep step) {
  if (step)
    Steps()[tool] = std::move(step);
  else
    Steps().erase(tool);
}

bool RunNewObjectStep(int tool, QWidget* parent, TLabelDocument& document, TOAControl& object) {
  const auto it = Steps().find(tool);
  return it == Steps().end() || it->second(parent, document, object);
}

}  // namespace stikora
