#include "KelAddPrinter.h"

#include "DriverQueue.h"
#include "PortMonitor.h"

extern "C" {

int KelInstallPortMonitor(const char* portName) {
  return portName ? stikora::kel::InstallPortMonitor(portName) : stikora::kel::kMonitorDone;
}

int KelAddPrinter(const char* driverSectionName, const char* portName) {
  return stikora::kel::AddDriverPrinter(driverSectionName, portName);
}

int KelSetDefaultPrinter(const char* printerName) { return stikora::kel::SetDefaultPrinter(printerName); }

int KelGetPrnPort(const char* printerName, char* buffer) { return stikora::kel::GetPrinterPort(printerName, buffer); }

int KelChangePrnPort(const char* printerName, const char* portName) {
  return stikora::kel::ChangePrinterPort(printerName, portName);
}

}  // extern "C"
