#include "printing/ports/CupsQueues.h"

#include <cups/cups.h>

#include <iterator>

namespace stikora {
namespace {

constexpr const char kDriverMark[] = "KRN-";
// Device backends that browse the network; they take long and list printers, not ports.
constexpr const char* kNetworkDiscovery[] = {"dnssd", "snmp", "driverless", "driverless-fax", "mdns"};

// Options that describe the printer rather than the documents printed on it.
bool IsPrinterOption(const QString& name) {
  return name.startsWith(QLatin1String("printer-")) || name.startsWith(QLatin1String("marker-")) ||
         name == QLatin1String("device-uri");
}

// The server's destinations, freed when this goes.
class TDests {
 public:
  TDests() : count_(cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_)) {}
  ~TDests() { cupsFreeDests(count_, dests_); }
  TDests(const TDests&) = delete;
  TDests& operator=(const TDests&) = delete;
  const cups_dest_t* begin() const { return dests_; }
  const cups_dest_t* end() const { return dests_ + count_; }
  int Count() const { return count_; }

 private:
  cups_dest_t* dests_ = nullptr;
  int count_;
};

void AddOnce(QStringList& list, const QString& value) {
  if (!value.isEmpty() && !list.contains(value)) list << value;
}

}  // namespace

TQueueList CupsQueues() {
  TQueueList list;
  const TDests dests;
  // A server without queues answers "not found"; anything else means it was not asked.
  if (dests.Count() == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
      cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
    list.Error = QString::fromUtf8(cupsLastErrorString());
  for (const cups_dest_t& d : dests) {
    if (d.instance) continue;
    const QString name = QString::fromUtf8(d.name);
    list.Names << name;
    if (d.is_default) list.Default = name;
  }
  return list;
}

QStringList DriverPrinterNames(const QStringList& queues) {
  QStringList out;
  for (const QString& q : queues)
    if (q.toUpper().contains(QLatin1String(kDriverMark))) out << q;
  return out;
}

std::optional<TQueueOptions> CupsQueueOptions(const QString& queue, TQueueOptionKind kind) {
  if (queue.isEmpty()) return std::nullopt;
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
  if (!dest) return std::nullopt;
  TQueueOptions out;
  for (int i = 0; i < dest->num_options; ++i) {
    const QString name = QString::fromUtf8(dest->options[i].name);
    if (IsPrinterOption(name) == (kind == TQueueOptionKind::Printer))
      out << qMakePair(name, QString::fromUtf8(dest->options[i].value));
  }
  cupsFreeDests(1, dest);
  return out;
}

QStringList CupsDeviceUris(int timeoutSeconds, QString* error) {
  QStringList uris;
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_DEVICES);
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "timeout", timeoutSeconds);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "exclude-schemes", std::size(kNetworkDiscovery), nullptr,
                kNetworkDiscovery);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "device-uri");
  if (ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")) {
    for (ipp_attribute_t* a = ippFindAttribute(answer, "device-uri", IPP_TAG_URI); a;
         a = ippFindNextAttribute(answer, "device-uri", IPP_TAG_URI)) {
      // Entries without a path ("socket", "ipp") name a kind of port, not a port.
      const QString uri = QString::fromUtf8(ippGetString(a, 0, nullptr));
      if (uri.contains(QLatin1Char(':'))) AddOnce(uris, uri);
    }
    ippDelete(answer);
  }
  if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && error) *error = QString::fromUtf8(cupsLastErrorString());
  const TDests dests;
  for (const cups_dest_t& d : dests)
    if (!d.instance) AddOnce(uris, QString::fromUtf8(cupsGetOption("device-uri", d.num_options, d.options)));
  return uris;
}

}  // namespace stikora
