#pragma once
// The driver printer as a CUPS queue: adding it, making a queue the default, its port.
#include <string>

namespace stikora::kel {

int AddDriverPrinter(const char* driverSection, const char* portName);
int SetDefaultPrinter(const char* name);
int GetPrinterPort(const char* name, char* buffer);
int ChangePrinterPort(const char* name, const char* portName);

}  // namespace stikora::kel
