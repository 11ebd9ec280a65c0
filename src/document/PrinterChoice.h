#pragma once

#include "document/PrinterSettingRecord.h"

namespace stikora {

class TLabelDocument;

// A document's printer choice as the printer settings dialog edits it: the model code, the
// printer setting and the header block that carries the print position adjustment.
struct TPrinterChoice {
  int Model = 2;
  TPrinterSetting Setting;
  THeaderBlock Header;
};

TPrinterChoice PrinterChoiceOf(const TLabelDocument& doc);

// A confirmed choice: the document takes it; the header block becomes the program's last one,
// the setting the program-wide current one and the stored setting of its model. Objects are
// converted when the resolution changed. The document is modified.
void ApplyPrinterChoice(TLabelDocument& doc, const TPrinterChoice& choice);

// The model menu: the document takes the model and that model's stored setting, the model
// becomes the program's default. Modified.
void SetPrinterModel(TLabelDocument& doc, int code);
// After a model change: when the resolution stored for the document's model differs from the
// program-wide current one, the texts and barcodes are converted to it.
void CheckResolution(TLabelDocument& doc);
// The program-wide current resolution becomes the document's.
void NoteResolution(const TLabelDocument& doc);

// Lays the document's texts and barcodes out for a printer of `dpi` dots per inch.
void ConvertToResolution(TLabelDocument& doc, int dpi);

}  // namespace stikora
