// DNS-SD browsing through the Avahi daemon, with the client library's own poll loop run
// until every browser has listed what it knows and every answer is resolved, or time is up.
#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/error.h>
#include <avahi-common/simple-watch.h>
#include <avahi-common/timeval.h>

#include "printing/ports/PrinterBrowser.h"

namespace stikora {
namespace {

struct TBrowse {
  AvahiSimplePoll* poll = nullptr;
  AvahiClient* client = nullptr;
  int browsing = 0;   // browsers that have not yet listed everything
  int resolving = 0;  // answers being resolved
  std::vector<TDiscoveredPrinter> found;
  QString error;

  void QuitWhenDone() {
    if (browsing == 0 && resolving == 0) avahi_simple_poll_quit(poll);
  }
  void Fail(const char* what) {
    error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(avahi_strerror(avahi_client_errno(client))));
    avahi_simple_poll_quit(poll);
  }
};

void Resolved(AvahiServiceResolver* resolver, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event, const char* name,
              const char* type, const char*, const char* host, const AvahiAddress* address, uint16_t port,
              AvahiStringList*, AvahiLookupResultFlags, void* data) {
  auto* b = static_cast<TBrowse*>(data);
  if (event == AVAHI_RESOLVER_FOUND && address && address->proto == AVAHI_PROTO_INET) {
    char text[AVAHI_ADDRESS_STR_MAX] = {};
    avahi_address_snprint(text, sizeof text, address);
    b->found.push_back({QString::fromUtf8(name), QString::fromUtf8(type), QString::fromUtf8(host),
                        QString::fromLatin1(text), port});
  }
  avahi_service_resolver_free(resolver);
  --b->resolving;
  b->QuitWhenDone();
}

void Browsed(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol, AvahiBrowserEvent event,
             const char* name, const char* type, const char* domain, AvahiLookupResultFlags, void* data) {
  auto* b = static_cast<TBrowse*>(data);
  switch (event) {
    case AVAHI_BROWSER_NEW:
      // The address boxes take IPv4 only: resolve every answer to its IPv4 address.
      if (avahi_service_resolver_new(b->client, interface, protocol, name, type, domain, AVAHI_PROTO_INET,
                                     AvahiLookupFlags(0), Resolved, b))
        ++b->resolving;
      break;
    case AVAHI_BROWSER_ALL_FOR_NOW:
      --b->browsing;
      b->QuitWhenDone();
      break;
    case AVAHI_BROWSER_FAILURE:
      b->Fail("browsing failed");
      break;
    default:
      break;
  }
}

void TimeIsUp(AvahiTimeout*, void* data) { avahi_simple_poll_quit(static_cast<TBrowse*>(data)->poll); }

class TAvahiPrinterBrowser final : public TPrinterBrowser {
 public:
  explicit TAvahiPrinterBrowser(int timeoutMs) : timeoutMs_(timeoutMs) {}

  std::vector<TDiscoveredPrinter> Browse(QString* error) override {
    TBrowse b;
    b.poll = avahi_simple_poll_new();
    if (!b.poll) return Failed(error, QStringLiteral("cannot start the mDNS client"));
    int code = 0;
    b.client = avahi_client_new(avahi_simple_poll_get(b.poll), AvahiClientFlags(0), nullptr, nullptr, &code);
    if (!b.client) {
      avahi_simple_poll_free(b.poll);
      return Failed(error, QStringLiteral("the mDNS daemon cannot be reached: %1").arg(QString::fromUtf8(avahi_strerror(code))));
    }
    for (const char* type : kPrinterServiceTypes) {
      if (avahi_service_browser_new(b.client, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, type, nullptr, AvahiLookupFlags(0),
                                    Browsed, &b))
        ++b.browsing;
    }
    if (b.browsing == 0) b.Fail("cannot browse");
    timeval until{};
    const AvahiPoll* api = avahi_simple_poll_get(b.poll);
    api->timeout_new(api, avahi_elapse_time(&until, static_cast<unsigned>(timeoutMs_), 0), TimeIsUp, &b);
    if (b.error.isEmpty()) avahi_simple_poll_loop(b.poll);
    // Freeing the client frees its browsers and resolvers, the poll its time-out.
    avahi_client_free(b.client);
    avahi_simple_poll_free(b.poll);
    if (error) *error = b.error;
    return b.found;
  }

 private:
  static std::vector<TDiscoveredPrinter> Failed(QString* error, const QString& why) {
    if (error) *error = why;
    return {};
  }
  int timeoutMs_;
};

}  // namespace

std::unique_ptr<TPrinterBrowser> MakeDnsSdPrinterBrowser(int timeoutMs) {
  return std::make_unique<TAvahiPrinterBrowser>(timeoutMs);
}

}  // namespace stikora
