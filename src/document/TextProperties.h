#pragma once

#include <QString>
#include <QStringList>

namespace stikora {

class TLabelDocument;
class TOAText;

// What the text property dialog shows and takes back for one text: its font or printer font,
// spacing and layout, and its content, fixed or bound to a variable.
struct TTextValues {
  bool Bold = false, Italic = false, Underline = false;
  QString FaceName;
  bool Invert = false;
  int TextWidthRate = 100;
  int TextAlign = 0;  // 0 single line; 1 left, 2 centre, 3 right, 4 distributed paragraph
  int RoundText = 0;  // 1 ring text
  int OutlineTextout = 0;
  int TextCharExtra = 0, TextLineExtra = 0;
  int UsePrnFont = 0, PrnFontIdx = 1, PrnDPI = 203, PrnFntZoomX = 1, PrnFntZoomY = 1;
  int FontSizePt = 10;
  int DragWidth = 0, DragHeight = 0;  // the ring's box, pixels
  int VarType = 0;
  QString VarName;
  QString Text;  // lines separated by CR LF
};

// The values of a text for its dialog. A database binding whose field the label has no
// variable for comes with an empty name. A text never sized as a ring offers its natural width
// as the ring's.
TTextValues TextValuesOf(const TOAText& text, const TLabelDocument& document);

// Applies confirmed values to a text in the fixed order: font style, spacing, face and size,
// layout, printer font, binding; then the document's bound objects are refreshed and the
// content becomes the binding's value, the typed text, or "????" for a printer-prompted field.
void ApplyTextValues(TLabelDocument& document, TOAText& text, const TTextValues& values);

// The names of the label's database field variables, in order.
QStringList DatabaseFieldNames(const TLabelDocument& document);

}  // namespace stikora
