#include "printing/ports/PrinterBrowser.h"

namespace stikora {

QStringList PrinterAddresses(const std::vector<TDiscoveredPrinter>& printers) {
  QStringList out;
  for (const TDiscoveredPrinter& p : printers)
    if (!p.Address.isEmpty() && !out.contains(p.Address)) out << p.Address;
  return out;
}

}  // namespace stikora
