/*
 * Connects the open, document and close steps of a print job to the port layer, each step first
 * checking whether output goes to a file.
 */
#include "printing/JobPort.h"

#include "document/PrinterSettingRecord.h"
#include "printing/ports/PortIO.h"

namespace stikora {

TPortSetting PortSettingOf(const TPrinterSetting& record) {
  TPortSetting s;
  s.PortKind = record.PortKind();
  s.BaudRate = record.BaudRate();
  s.DataBits = record.DataBits();
  s.StopBits = record.StopBits();
  s.Parity = record.Parity();
  s.FlowControl = record.FlowControl();
  s.LptAddress = record.LptAddress();
  return s;
}

bool TPortIOJobPort::Open(const TPrinterSetting& setting) {
  if (io_.PrintToFile().Enabled) return true;
  return io_.OpenPrinterPort(PortSettingOf(setting));
}

// A print to file opens no spooler queue, whatever port the label names: nothing to start or end.
bool TPortIOJobPort::StartDocument() {
  return io_.PrintToFile().Enabled || io_.StartDriverDocument(QStringLiteral("Document"));
}

bool TPortIOJobPort::EndDocument() { return io_.PrintToFile().Enabled || io_.EndDriverDocument(); }

void TPortIOJobPort::Close(const TPrinterSetting& setting) {
  // The mode is read anew on each call, so it must stay the same from Open to Close, or a port
  // that was opened would not be closed.
  if (io_.PrintToFile().Enabled) return;
  io_.ClosePrinterPort(PortSettingOf(setting));
}

}  // namespace stikora
