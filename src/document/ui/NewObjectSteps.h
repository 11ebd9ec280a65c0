#pragma once

#include <functional>

class QWidget;

namespace stikora {

class TLabelDocument;
class TOAControl;

// The interactive step that completes a new object drawn with a tool: the property dialog of
// a text or barcode, the picture choice of an image. Each kind registers its step from its own
// ui source file; false from a step means the user cancelled and the object is discarded.
using TNewObjectStep = std::function<bool(QWidget* parent, TLabelDocument& document, TOAControl& object)>;

// Adds or replaces the step of a tool; a null step removes it.
void RegisterNewObjectStep(int tool, TNewObjectStep step);
// Runs the step of a tool; true when the tool has none.
bool RunNewObjectStep(int tool, QWidget* parent, TLabelDocument& document, TOAControl& object);

}  // namespace stikora
