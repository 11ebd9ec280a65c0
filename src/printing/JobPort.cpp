#include "printing/JobPort.h"

#include "document/PrinterSettingRecord.h"
#include "printing/ports/PortIO.h"

namespace stikora {

bool TPortIOJobPort::Open(const TPrinterSetting& setting) {
  if (io_.PrintToFile().Enabled) return true;
  return io_.OpenPrinterPort(TPortSetting::From(setting));
}

bool TPortIOJobPort::StartDocument() { return io_.StartDriverDocument(QStringLiteral("Document")); }

bool TPortIOJobPort::EndDocument() { return io_.EndDriverDocument(); }

void TPortIOJobPort::Close(const TPrinterSetting& setting) {
  if (io_.PrintToFile().Enabled) return;
  io_.ClosePrinterPort(TPortSetting::From(setting));
}

}  // namespace stikora
