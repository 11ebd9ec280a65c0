// The print service end to end: 8 clients post jobs of one label each (over kept-open
// connections) to a stikora-cli serve that prints them into two TCP listeners. Reports accepted
// jobs per second (from the first POST to the last 202, every job synced to disk before its
// answer), labels per second (until the last label's bytes arrived), and the median and 99th
// percentile latency from a job's POST to its label's bytes arriving at the listener.
// The second argument is the network pace of the service's ports in bytes per second (the
// setting Network/BytesPerSecond; -1 leaves its default, which waits about half a second after
// each label of this size as a slow printer needs, 0 sends at once as into a fast printer).
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <optional>
#include <vector>

#include "support/GuiBenchMain.h"
#include "support/JobLabel.h"

#include "labelfile/LabelFile.h"

namespace {

using namespace stikora;
using Clock = std::chrono::steady_clock;

// A printer on loopback that notes when each job's code ("J<n>") arrives.
class TTimedPrinter {
 public:
  explicit TTimedPrinter(int jobs) : arrived_(static_cast<size_t>(jobs)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~TTimedPrinter() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  quint16 Port() const { return port_; }
  std::optional<Clock::time_point> Arrived(int job) {
    std::lock_guard lock(mutex_);
    return arrived_[static_cast<size_t>(job)];
  }

 private:
  void Run() {
    static const QRegularExpression code(QStringLiteral("\"J(\\d+)\""));
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int conn = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      QByteArray pending;
      char buf[65536];
      for (;;) {
        pollfd c{conn, POLLIN, 0};
        if (::poll(&c, 1, 50) <= 0) {
          if (stop_) break;
          continue;
        }
        const ssize_t n = ::read(conn, buf, sizeof buf);
        if (n <= 0) break;
        pending.append(buf, n);
        const auto now = Clock::now();
        std::lock_guard lock(mutex_);
        qsizetype last = 0;
        for (auto it = code.globalMatch(QString::fromLatin1(pending)); it.hasNext();) {
          const QRegularExpressionMatch m = it.next();
          const size_t job = m.captured(1).toULong();
          if (job < arrived_.size() && !arrived_[job]) arrived_[job] = now;
          last = m.capturedEnd();
        }
        pending.remove(0, last);
      }
      ::close(conn);
    }
  }

  int fd_ = -1;
  quint16 port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::optional<Clock::time_point>> arrived_;
  std::thread thread_;
};

// Posts on a kept-open connection; the status.
int Post(QTcpSocket& socket, const QByteArray& path, const QByteArray& body) {
  socket.write("POST " + path + " HTTP/1.1\r\nHost: b\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
               body);
  QByteArray answer;
  qsizetype headEnd = -1;
  while ((headEnd = answer.indexOf("\r\n\r\n")) < 0 && socket.waitForReadyRead(30000)) answer += socket.readAll();
  if (headEnd < 0) return 0;
  static const QRegularExpression length(QStringLiteral("Content-Length: (\\d+)"));
  const qsizetype total = headEnd + 4 + length.match(QString::fromLatin1(answer.left(headEnd))).captured(1).toLongLong();
  while (answer.size() < total && socket.waitForReadyRead(30000)) answer += socket.readAll();
  return answer.mid(9, 3).toInt();
}

void BM_ServiceJobs(benchmark::State& state) {
  constexpr int kClients = 8;
  const int perClient = static_cast<int>(state.range(0));
  const int jobs = kClients * perClient;
  for (auto _ : state) {
    QTemporaryDir dir;
    const QString labels = dir.filePath(QStringLiteral("labels"));
    QDir().mkpath(labels);
    if (!SaveToFile(*bench::JobLabel(), labels + QStringLiteral("/Job.zkf"))) return state.SkipWithError("no label");
    if (state.range(1) >= 0) {
      // The settings file of the service's configuration folder (STIKORA_CONFIG_DIR below).
      QSettings settings(dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat);
      settings.setValue(QStringLiteral("Network/BytesPerSecond"), static_cast<int>(state.range(1)));
    }
    TTimedPrinter first(jobs), second(jobs);
    TTimedPrinter* printers[2] = {&first, &second};
    QProcess server;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("STIKORA_CONFIG_DIR"), dir.path());
    server.setProcessEnvironment(env);
    // STIKORA_CLI runs another build of the service against the same clients (before and after).
    server.start(qEnvironmentVariable("STIKORA_CLI", QStringLiteral(STIKORA_CLI_PATH)),
                 {QStringLiteral("serve"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--labels"),
                  labels, QStringLiteral("--spool"), dir.filePath(QStringLiteral("spool")), QStringLiteral("--any-port")});
    QByteArray out;
    static const QRegularExpression listening(QStringLiteral("listening on .*:(\\d+)"));
    while (!listening.match(QString::fromLatin1(out)).hasMatch() && server.waitForReadyRead(30000))
      out += server.readAllStandardOutput();
    const quint16 port = static_cast<quint16>(listening.match(QString::fromLatin1(out)).captured(1).toUInt());
    if (port == 0) return state.SkipWithError("the service did not start");

    std::vector<Clock::time_point> posted(static_cast<size_t>(jobs));
    std::atomic<int> accepted{0};
    const auto start = Clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
      clients.emplace_back([&, c] {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!socket.waitForConnected(10000)) return;
        for (int i = 0; i < perClient; ++i) {
          const int job = c * perClient + i;
          const QJsonObject body{
              {QStringLiteral("records"), QJsonArray{QJsonObject{{QStringLiteral("code"), QStringLiteral("J%1").arg(job)}}}},
              {QStringLiteral("port"), QStringLiteral("tcp:127.0.0.1:%1").arg(printers[job % 2]->Port())}};
          posted[static_cast<size_t>(job)] = Clock::now();
          if (Post(socket, "/labels/Job.zkf/print", QJsonDocument(body).toJson(QJsonDocument::Compact)) == 202) ++accepted;
        }
      });
    for (std::thread& t : clients) t.join();
    const double acceptSeconds = std::chrono::duration<double>(Clock::now() - start).count();

    // Every label arrives, or the run gives up after a long wait.
    std::vector<double> latencies;
    Clock::time_point last = start;
    const auto deadline = Clock::now() + std::chrono::minutes(10);
    for (int job = 0; job < jobs && Clock::now() < deadline;) {
      const std::optional<Clock::time_point> at = printers[job % 2]->Arrived(job);
      if (!at) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      latencies.push_back(std::chrono::duration<double, std::milli>(*at - posted[static_cast<size_t>(job)]).count());
      last = std::max(last, *at);
      ++job;
    }
    server.kill();
    server.waitForFinished();
    if (accepted != jobs || static_cast<int>(latencies.size()) != jobs) return state.SkipWithError("jobs were lost");
    std::sort(latencies.begin(), latencies.end());
    state.counters["accepted_jobs_per_s"] = jobs / acceptSeconds;
    state.counters["labels_per_s"] = jobs / std::chrono::duration<double>(last - start).count();
    state.counters["latency_median_ms"] = latencies[latencies.size() / 2];
    state.counters["latency_p99_ms"] = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
  }
}
BENCHMARK(BM_ServiceJobs)->ArgNames({"per_client", "net_rate"})->Args({25, 0})->Args({25, -1})->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return stikora::bench::RunWithGui(argc, argv); }
