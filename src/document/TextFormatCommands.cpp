/*
 * Applies the text formatting commands to the selected texts and barcodes. Each command checks its
 * input and then hands Format two small functions, one for texts and one for barcodes; Format
 * records the selection, runs them on each object and refreshes the view. Input that a command
 * rejects therefore leaves no undo step. SetTextFormatStates works apart from this and only
 * derives which controls are enabled.
 */
#include "document/TextFormatCommands.h"

#include <functional>

#include "barcode/OABarCode.h"
#include "document/DocumentHost.h"
#include "document/LabelDocument.h"
#include "document/UndoCommands.h"
#include "objects/OAText.h"

namespace stikora {
namespace {

constexpr int kPrinterFonts = 5;
constexpr int kMaxFontSize = 200;

// Records the selection, changes every text and barcode in it, and shows the result.
void Format(TLabelDocument& doc, const std::function<void(TOAText&)>& text,
            const std::function<void(TOABarCode&)>& barcode) {
  if (doc.SelectionCount() == 0) return;
  // A copy of the list, so the loop and the registry update see the same objects even if the
  // document's selection changes meanwhile.
  const std::vector<TOAControl*> selection = doc.Selection();
  doc.HideHandles();
  // Must come before the loop, as the record keeps the state that undo returns to.
  RecordAction(doc, opProperties, selection, true);
  for (TOAControl* o : selection) {
    // An empty function is skipped: reverse and outline pass none for barcodes, which are recorded
    // but stay unchanged.
    if (auto* t = dynamic_cast<TOAText*>(o); t && text) text(*t);
    if (auto* b = dynamic_cast<TOABarCode*>(o); b && barcode) barcode(*b);
  }
  doc.UpdateRegistry(selection);
  doc.ShowHandles();
  doc.ShowSelectionInfo();
  doc.RefreshCommandStates();
}

// A template because texts and barcodes have different font types. Style 1 with bit 2 switched on
// gives 3, and switched off again gives 1.
template <class Font>
Font WithStyle(Font font, int bit, bool on) {
  font.Style = on ? (font.Style | bit) : (font.Style & ~bit);
  return font;
}

// "Font1" to "Font5": the printer font's number, else 0.
int PrinterFontNumber(const QString& name) {
  // The name must match exactly: "Font3" gives 3, while "Font6" and "font3" give 0 and count as
  // outline fonts.
  for (int i = 1; i <= kPrinterFonts; ++i)
    if (name == QStringLiteral("Font%1").arg(i)) return i;
  return 0;
}

}  // namespace

void SetTextFormatStates(const TLabelDocument& doc, TCommandStates& s) {
  const int n = doc.SelectionCount();
  const TSelectionCounts c = doc.SelectionCounts();
  const bool onlyTexts = n > 0 && c.Texts == n;
  const bool onlyBarcodes = n > 0 && c.Barcodes == n;
  // A mixed or empty selection matches none of the branches below and keeps these controls off.
  s.fontName = s.fontStyle = s.reverseOutline = false;
  s.textAlignment = false;
  if (onlyTexts && c.WindowTexts > 0) {
    bool freeText = false;
    // One free text is enough to switch alignment off for the whole selection. The cast relies on
    // onlyTexts, which has counted every selected object as a text.
    for (const TOAControl* o : doc.Selection()) freeText = freeText || static_cast<const TOAText*>(o)->TextAlign() == 0;
    s.fontName = s.fontStyle = s.reverseOutline = true;
    s.textAlignment = !freeText;
  } else if (onlyBarcodes && c.WindowBarcodes > 0) {
    s.fontName = s.fontStyle = true;
    s.textAlignment = true;
  } else if (onlyTexts || onlyBarcodes) {
    s.fontName = true;
    // Leaves the state without a value, which is different from false.
    s.textAlignment.reset();
  }
}

void ApplyFontStyle(TLabelDocument& doc, int bit, bool down) {
  Format(
      doc, [&](TOAText& t) { t.SetTextFont(WithStyle(t.TextFont(), bit, down)); },
      [&](TOABarCode& b) { b.SetTextFont(WithStyle(b.TextFont(), bit, down)); });
}

void ApplyTextAlignment(TLabelDocument& doc, int button, bool down) {
  // The button number indexes the table below, so other values must stop here.
  if (button < 1 || button > 4) return;
  static constexpr TLabelAlignment kBarcode[] = {laLeft, laCenter, laRight, laAuto};
  // Button 3 pressed gives 3 for texts and laRight for barcodes; released, it gives 1 and laLeft.
  const int align = down ? button : 1;
  Format(
      doc, [&](TOAText& t) { t.SetTextAlign(align); }, [&](TOABarCode& b) { b.SetLabelAlign(kBarcode[align - 1]); });
}

void ApplyReverse(TLabelDocument& doc, bool down) {
  Format(doc, [&](TOAText& t) { t.SetInvert(down); }, nullptr);
}

void ApplyOutline(TLabelDocument& doc, bool down) {
  Format(doc, [&](TOAText& t) { t.SetOutlineTextout(down ? 1 : 0); }, nullptr);
}

void ApplyFontName(TLabelDocument& doc, const QString& name) {
  if (name.isEmpty()) return;
  const int printerFont = PrinterFontNumber(name);
  // Takes the font by value and returns it changed, so style and size are kept; the auto parameter
  // lets it serve both font types.
  auto face = [&](auto font) {
    font.FaceName = name;
    return font;
  };
  Format(
      doc,
      [&](TOAText& t) {
        t.BeginUpdate();
        t.SetUsePrnFont(printerFont ? 1 : 0);
        if (printerFont)
          t.SetPrnFontIdx(printerFont);
        else
          t.SetTextFont(face(t.TextFont()));
        t.EndUpdate();
      },
      [&](TOABarCode& b) {
        b.SetUsePrnFont(printerFont ? 1 : 0);
        if (printerFont)
          b.SetPrnFontIdx(printerFont);
        else
          b.SetTextFont(face(b.TextFont()));
      });
}

void ApplyFontSize(TLabelDocument& doc, const QString& size) {
  bool ok = false;
  const int points = size.trimmed().toInt(&ok);
  // Fractions such as 12.5 fail the whole-number conversion and change nothing, like 0 and 201.
  if (!ok || points <= 0 || points > kMaxFontSize) return;
  Format(
      doc, [&](TOAText& t) { t.SetFontSizePt(points); },
      [&](TOABarCode& b) {
        TBarCodeFont font = b.TextFont();
        font.Size = points;
        b.SetTextFont(font);
      });
}

}  // namespace stikora
