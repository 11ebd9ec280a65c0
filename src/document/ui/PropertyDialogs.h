#pragma once

class QWidget;

namespace stikora {

class TLabelDocument;
class TOAControl;

// Opens the property dialog of the object's kind, filled with the object's values, and on OK
// applies the result to the object at the document's zoom. False when the dialog was cancelled
// or refused, and for kinds without a dialog (inverse areas).
bool RunPropertyDialog(QWidget* parent, TLabelDocument& document, TOAControl& object);

// The text tool's step for a new text: its property dialog, whose OK applies the values and
// whose cancel discards the text. Other objects have nothing to ask.
bool CompleteNewText(QWidget* parent, TLabelDocument& document, TOAControl& object);
// The barcode tool's step: the barcode property dialog, whose cancel discards the barcode.
bool CompleteNewBarcode(QWidget* parent, TLabelDocument& document, TOAControl& object);

}  // namespace stikora
