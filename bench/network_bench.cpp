// A 1 MB job through the network port to a listener on 127.0.0.1 that reads everything: at the
// default pace (the port waits length / 6 ms after the send, about 175 s for the whole job) and
// with the pace set to 0, where TCP flow control alone holds the sender back. Wall time from
// opening the port to closing it.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <array>
#include <atomic>
#include <thread>

#include "printing/ports/PortIO.h"

namespace {

using namespace stikora;

constexpr int kNetworkKind = 98;
constexpr int kJobBytes = 1 << 20;

// Accepts connections one after another on 127.0.0.1 and reads each to its end.
class TDrainListener {
 public:
  TDrainListener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd_, 4) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~TDrainListener() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    if (thread_.joinable()) thread_.join();
  }
  quint16 Port() const { return port_; }

 private:
  void Run() {
    std::array<char, 65536> buffer;
    while (!stop_) {
      const int client = accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      while (read(client, buffer.data(), buffer.size()) > 0) {
      }
      close(client);
    }
  }

  int fd_ = -1;
  quint16 port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// range(0): the pace in bytes per second (0: no pause).
void BM_NetworkJob1MB(benchmark::State& state) {
  TDrainListener printer;
  if (printer.Port() == 0) {
    state.SkipWithError("no loopback listener");
    return;
  }
  TPortConfig config;
  config.IpAddress = QStringLiteral("127.0.0.1");
  config.NetPort = printer.Port();
  config.NetBytesPerSecond = int(state.range(0));
  TPortIO io;
  io.SetConfig(config);
  TPortSetting setting;
  setting.PortKind = kNetworkKind;
  const QByteArray job(kJobBytes, 'x');
  for (auto _ : state) {
    if (!io.OpenPrinterPort(setting) || !io.SendCommands(kNetworkKind, job)) {
      state.SkipWithError("the send failed");
      return;
    }
    io.ClosePrinterPort(setting);
  }
  state.SetBytesProcessed(state.iterations() * kJobBytes);
}
BENCHMARK(BM_NetworkJob1MB)
    ->Arg(TPortConfig::kDefaultNetBytesPerSecond)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_NetworkJob1MB)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
