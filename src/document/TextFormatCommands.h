#pragma once

#include <QString>

namespace stikora {

class TLabelDocument;
struct TCommandStates;

// The text formatting commands on the selected texts (and the human-readable line of the
// selected barcodes). Each records one property step for the whole selection, emptying the redo
// stack first.

// Which formatting controls the selection allows.
void SetTextFormatStates(const TLabelDocument& document, TCommandStates& states);

// Bold, italic, underline (TFontStyleBit): added with the button down, removed with it up.
void ApplyFontStyle(TLabelDocument& document, int styleBit, bool down);
// Alignment buttons 1 left, 2 centre, 3 right, 4 distributed; a released button falls back to left.
void ApplyTextAlignment(TLabelDocument& document, int button, bool down);
// Reverse (white on black) and outline of the selected texts.
void ApplyReverse(TLabelDocument& document, bool down);
void ApplyOutline(TLabelDocument& document, bool down);
// The font box: "Font1" to "Font5" pick a printer font, any other name an outline font. Nothing
// for an empty box.
void ApplyFontName(TLabelDocument& document, const QString& name);
// The size box in points; nothing when it is empty, 0 or above 200.
void ApplyFontSize(TLabelDocument& document, const QString& size);

}  // namespace stikora
