#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace stikora {

// A network printer that answered a service browse.
struct TDiscoveredPrinter {
  QString Name;     // the service instance name
  QString Type;     // the service type it was found under
  QString Host;     // its host name
  QString Address;  // IPv4 address, dotted
  quint16 Port = 0;
};

// Finds the network label printers on the local network ("Auto Get IP").
class TPrinterBrowser {
 public:
  virtual ~TPrinterBrowser() = default;
  // The printers that answered, in the order they were resolved; empty when none did, with
  // *error set when the network could not be browsed at all.
  virtual std::vector<TDiscoveredPrinter> Browse(QString* error) = 0;
};

// The service types network label printers announce: raw printing on port 9100 and LPD.
inline constexpr const char* kPrinterServiceTypes[] = {"_pdl-datastream._tcp", "_printer._tcp"};

// The printers' IPv4 addresses, each once, in answer order.
QStringList PrinterAddresses(const std::vector<TDiscoveredPrinter>& printers);

// Browses with DNS-SD over multicast DNS through the system's mDNS daemon, waiting at most
// timeoutMs for the answers.
std::unique_ptr<TPrinterBrowser> MakeDnsSdPrinterBrowser(int timeoutMs = 3000);

}  // namespace stikora
