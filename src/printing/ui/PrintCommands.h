#pragma once

namespace stikora {

class TLabelDocument;

// Prints the document: after the print dialog when askFirst (File > Print), else at once with
// what the dialog last chose for this window. A label that cannot be printed is refused with
// its message; the job runs with a progress dialog whose Cancel stops after the current form.
void PrintDocument(TLabelDocument& document, bool askFirst);
// Prints one label at once, without the dialog.
void PrintDocumentOnce(TLabelDocument& document);

}  // namespace stikora
