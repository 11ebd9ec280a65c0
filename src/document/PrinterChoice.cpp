/*
 * Carries printer choices between a document and the program defaults, which hold settings by
 * model and a current resolution index. The dialog's path converts the objects itself, while the
 * model menu's path only swaps the setting and leaves conversion to a separate check. That check
 * compares against the current index, so the new resolution must be noted after it, or the two
 * would already match and nothing would be converted.
 */
#include "document/PrinterChoice.h"

#include "barcode/OABarCode.h"
#include "document/LabelDocument.h"
#include "document/ProgramDefaults.h"
#include "objects/OAText.h"

namespace stikora {
namespace {

void Refresh(TLabelDocument& doc) {
  doc.SetModified(true);
  doc.RefreshCommandStates();
  doc.RefreshStatusBar();
}

}  // namespace

TPrinterChoice PrinterChoiceOf(const TLabelDocument& doc) {
  return {doc.PrinterModel(), doc.PrinterSetting(), doc.HeaderBlock()};
}

void ApplyPrinterChoice(TLabelDocument& doc, const TPrinterChoice& choice) {
  // Read before the new setting goes in; afterwards the test below would compare the new index
  // with itself.
  const int oldDpiIndex = doc.PrinterSetting().DpiIndex();
  TProgramDefaults& defaults = ProgramDefaults();
  doc.SetPrinterModel(choice.Model);
  doc.SetPrinterSetting(choice.Setting);
  doc.SetHeaderBlock(choice.Header);
  defaults.Header = choice.Header;
  defaults.Setting = choice.Setting;
  defaults.PrinterModel = static_cast<std::uint8_t>(choice.Model);
  // A model without a stored setting gives null here; the document and the current setting have
  // taken the choice all the same.
  if (TPrinterSetting* stored = defaults.ModelSetting(choice.Model)) *stored = choice.Setting;
  defaults.CurrentDpiIndex = choice.Setting.DpiIndex();
  if (choice.Setting.DpiIndex() != oldDpiIndex) ConvertToResolution(doc, choice.Setting.Dpi());
  Refresh(doc);
}

void SetPrinterModel(TLabelDocument& doc, int code) {
  TProgramDefaults& defaults = ProgramDefaults();
  doc.SetPrinterModel(code);
  defaults.PrinterModel = static_cast<std::uint8_t>(code);
  if (const TPrinterSetting* stored = defaults.ModelSetting(code)) doc.SetPrinterSetting(*stored);
  Refresh(doc);
}

void CheckResolution(TLabelDocument& doc) {
  const TPrinterSetting* stored = ProgramDefaults().ModelSetting(doc.PrinterModel());
  if (!stored || stored->DpiIndex() == ProgramDefaults().CurrentDpiIndex) return;
  ConvertToResolution(doc, stored->Dpi());
}

void NoteResolution(const TLabelDocument& doc) { ProgramDefaults().CurrentDpiIndex = doc.PrinterSetting().DpiIndex(); }

void ConvertToResolution(TLabelDocument& doc, int dpi) {
  for (const auto& object : doc.Objects().Objects()) {
    // Objects already at this resolution are skipped, and other kinds fail both casts and stay as
    // they are.
    if (auto* text = dynamic_cast<TOAText*>(object.get()); text && text->PrnDPI() != dpi) text->SetPrnDPI(dpi);
    if (auto* barcode = dynamic_cast<TOABarCode*>(object.get()); barcode && barcode->PrnDPI() != dpi)
      barcode->SetPrnDPI(dpi);
  }
  doc.Repaint();
}

}  // namespace stikora
