#include "printing/ports/PortSetting.h"

#include "document/PrinterSettingRecord.h"

namespace stikora {

TPortSetting TPortSetting::From(const TPrinterSetting& record) {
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

}  // namespace stikora
