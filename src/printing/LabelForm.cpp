/*
 * Puts one label together as a complete form by running the download, header, object and form-end
 * steps in their fixed order. LabelFormBytes runs the same sequence against a memory port, so its
 * bytes come from the same code as a real print.
 */
#include "printing/LabelForm.h"

#include "document/LabelDocument.h"
#include "printing/CommandField.h"
#include "printing/CommandPort.h"
#include "printing/JobSetup.h"
#include "printing/LabelEncoder.h"
#include "printing/PrintContext.h"

namespace stikora {

bool SendLabelForm(TPrintContext& ctx, TLabelDocument& document, int quantity) {
  const TPrinterSetting& setting = document.PrinterSetting();
  if (!DownloadGraphics(ctx, document)) return false;
  if (ctx.ExportToPrinter() && document.Objects().Count() > 0 && !SendStoreFormStart(ctx, setting.PortKind()))
    return false;
  // The chain stops at the first failure. The form end must follow the objects, because encoding
  // them can lower the bottom clearance that it is built from.
  return SendJobHeader(ctx, document) && SendBackupOn(ctx, setting) && EncodeLabelObjects(ctx, document, 0, 0) &&
         SendFormEnd(ctx, document, quantity);
}

std::optional<QByteArray> LabelFormBytes(TLabelDocument& document, const TPrinterSetting& current, int quantity,
                                         QString* why) {
  TMemoryCommandPort port;
  TPrintContext ctx;
  ctx.SetPort(port);
  ctx.SetCurrentSetting(current);
  if (!SendLabelForm(ctx, document, quantity)) {
    // Only a refused field value gives a reason; after other failures *why keeps what it held.
    if (why && ctx.FieldRefusal()) *why = FieldRefusalText(*ctx.FieldRefusal());
    return std::nullopt;
  }
  return port.Bytes();
}

}  // namespace stikora
