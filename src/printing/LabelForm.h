#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace stikora {

class TLabelDocument;
class TPrintContext;
struct TPrinterSetting;

// One label as a complete form, in the order a print of identical labels sends it: graphics,
// the stored-form start when exporting, job header, back-up command, the objects at the
// label's origin, form end with the quantity. False at the first failed send.
bool SendLabelForm(TPrintContext& ctx, TLabelDocument& document, int quantity = 1);

// The same form produced into memory, with `current` as the program's current setting;
// nullopt when the form cannot be built (*why says so when a value cannot be sent).
std::optional<QByteArray> LabelFormBytes(TLabelDocument& document, const TPrinterSetting& current, int quantity = 1,
                                         QString* why = nullptr);

}  // namespace stikora
