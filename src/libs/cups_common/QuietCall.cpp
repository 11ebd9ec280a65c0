#include "QuietCall.h"

#include <cups/cups.h>

#include <string>
#include <thread>

namespace stikora::cups {
namespace {

const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

}  // namespace

void RunQuietly(const std::function<void()>& work) {
  // CUPS keeps its client settings per thread: take the caller's before leaving its thread.
  const std::string server = cupsServer();
  const int port = ippPort();
  const std::string user = cupsUser();
  const http_encryption_t encryption = cupsEncryption();
  std::thread worker([&] {
    cupsSetServer(server.c_str());
    ippSetPort(port);
    cupsSetUser(user.c_str());
    cupsSetEncryption(encryption);
    cupsSetPasswordCB2(NoPassword, nullptr);
    work();
  });
  worker.join();
}

}  // namespace stikora::cups
