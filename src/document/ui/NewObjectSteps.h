#pragma once

class QWidget;

namespace stikora {

class TLabelDocument;
class TOAControl;

// The interactive step that completes a new object drawn with a tool: the property dialog of
// a text or barcode, the picture choice of an image. False means the user cancelled and the
// object is discarded; tools without a step give true.
bool RunNewObjectStep(int tool, QWidget* parent, TLabelDocument& document, TOAControl& object);

}  // namespace stikora
