/*
 * Builds the printer form for a single label and draws that form back into a picture, at the same
 * resolution and dot size the form was built for.
 */
#include "printing/PrintPreview.h"

#include "document/LabelDocument.h"
#include "printing/FormPicture.h"
#include "printing/LabelForm.h"
#include "printing/PrinterUnits.h"

namespace stikora {

QSize LabelDots(const TLabelDocument& document) {
  const TPrinterSetting& setting = document.PrinterSetting();
  return {DotsFromTenths(document.PageSetup().LabelWidth, setting),
          DotsFromTenths(document.PageSetup().LabelHeight, setting)};
}

std::optional<QImage> PrintPreview(TLabelDocument& document, QString* error) {
  QString why;
  const std::optional<QByteArray> form = LabelFormBytes(document, document.PrinterSetting(), 1, &why);
  if (!form) {
    // The caller may pass no error string, and the general text covers a build that failed without
    // giving a reason.
    if (error) *error = why.isEmpty() ? QStringLiteral("the label's printer commands could not be built") : why;
    return std::nullopt;
  }
  return FormPicture(*form, LabelDots(document), SettingDpi(document.PrinterSetting()));
}

}  // namespace stikora
