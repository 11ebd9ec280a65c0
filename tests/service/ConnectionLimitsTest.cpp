// What clients that hold connections can take from the print service: a request that comes too
// slowly is answered 408, an idle connection is closed, connections beyond the cap are answered
// 503, and meanwhile other clients are served and the service rests. A client that sends on
// while its answer is prepared, or that never reads its answers, is held back instead of filling
// the service's memory.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QThread>
#include <cerrno>
#include <chrono>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "service/HttpServer.h"
#include "service/ServiceFixture.h"
#include "support/PeakMemory.h"

namespace stikora {
namespace {

using test::RawExchange;

// What the service answered a client that sends `start`, then `drip` every 100 ms and never
// finishes its request, before it closed the connection (empty when it did not in 30 s).
QByteArray Trickle(quint16 port, const QByteArray& start, const QByteArray& drip) {
  bool closed = false;
  const QByteArray answer = RawExchange(port, start, 30000, &closed, drip);
  return closed ? answer : QByteArray();
}

// The processor time the process has used so far, in clock ticks.
long long CpuTicks(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray text = stat.readAll();
  // After the command name in parentheses: state is field 3, utime 14 and stime 15.
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

class ConnectionLimits : public test::ServiceTest {};

// A non-blocking socket that connects to `port` on loopback.
int ConnectNonBlocking(quint16 port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  return fd;
}

// A client on a blocking socket of its own thread that sends `requests` one after the other on
// one connection while it reads the answers, until `answers` answers came or the connection
// closed. Stalled tells that neither could go on for a second: the server stopped taking bytes.
struct TPipeliningClient {
  TPipeliningClient(quint16 port, QList<QByteArray> requests, int answers)
      : thread_([this, port, requests = std::move(requests), answers] { Run(port, requests, answers); }) {}
  ~TPipeliningClient() { thread_.join(); }

  std::atomic<bool> Stalled{false};
  std::atomic<bool> SentAll{false};
  std::atomic<bool> Done{false};
  QByteArray Received;  // read once Done

 private:
  void Run(quint16 port, const QList<QByteArray>& requests, int answers) {
    const int fd = ConnectNonBlocking(port);
    qsizetype request = 0, offset = 0;
    for (;;) {
      if (request == requests.size()) SentAll = true;
      if (Received.count("HTTP/1.1 ") >= answers) break;
      pollfd p{fd, static_cast<short>(POLLIN | (SentAll ? 0 : POLLOUT)), 0};
      if (::poll(&p, 1, 1000) == 0) {
        Stalled = true;
        continue;
      }
      if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[65536];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        Received.append(buffer, n);
      }
      if (!SentAll && (p.revents & POLLOUT)) {
        const QByteArray& bytes = requests[request];
        const ssize_t n =
            ::send(fd, bytes.constData() + offset, static_cast<size_t>(bytes.size() - offset), MSG_NOSIGNAL);
        if (n < 0) break;
        offset += n;
        if (offset == bytes.size()) ++request, offset = 0;
      }
    }
    ::close(fd);
    Done = true;
  }

  std::thread thread_;
};

// The bodies of the answers in a stream of answers, in order.
QList<QByteArray> AnswerBodies(const QByteArray& stream) {
  QList<QByteArray> bodies;
  for (qsizetype at = 0; at < stream.size();) {
    const qsizetype headEnd = stream.indexOf("\r\n\r\n", at);
    const qsizetype length = stream.indexOf("Content-Length: ", at);
    if (headEnd < 0 || length < 0 || length > headEnd) break;
    const qsizetype size = stream.mid(length + 16, stream.indexOf('\r', length) - length - 16).toLongLong();
    bodies << stream.mid(headEnd + 4, size);
    at = headEnd + 4 + size;
  }
  return bodies;
}

TEST_F(ConnectionLimits, SlowRequestsAre408AndIdleConnectionsAreClosed) {
  ASSERT_TRUE(StartServer({QStringLiteral("--head-timeout"), QStringLiteral("0.5"), QStringLiteral("--body-timeout"),
                           QStringLiteral("0.5"), QStringLiteral("--idle-timeout"), QStringLiteral("0.5")}))
      << lastErrors.toStdString();
  // A head that never ends, a header line at a time.
  const QByteArray head = Trickle(port, "GET /labels HTTP/1.1\r\n", "X-Slow: 1\r\n");
  EXPECT_TRUE(head.startsWith("HTTP/1.1 408 Request Timeout\r\n")) << head.toStdString();
  EXPECT_TRUE(head.contains("head did not arrive in time")) << head.toStdString();
  // A body that never ends, a byte at a time.
  const QByteArray body = Trickle(port, "POST /labels/Item.zkf/print HTTP/1.1\r\nContent-Length: 100000\r\n\r\n{", " ");
  EXPECT_TRUE(body.startsWith("HTTP/1.1 408 Request Timeout\r\n")) << body.toStdString();
  EXPECT_TRUE(body.contains("body did not arrive in time")) << body.toStdString();

  // A connection that sends nothing, and one kept open after its answer, are closed.
  bool closed = false;
  EXPECT_EQ(RawExchange(port, {}, 30000, &closed), QByteArray());
  EXPECT_TRUE(closed);
  closed = false;
  const QByteArray kept = RawExchange(port, "GET /labels HTTP/1.1\r\nHost: x\r\n\r\n", 30000, &closed);
  EXPECT_TRUE(kept.startsWith("HTTP/1.1 200 OK\r\n")) << kept.toStdString();
  EXPECT_FALSE(kept.contains("Connection: close"));
  EXPECT_TRUE(closed);
  // A request that takes its time within the limits is served.
  EXPECT_EQ(test::HttpCall(port, "GET", "/labels").status, 200);
}

TEST_F(ConnectionLimits, BeyondTheCapClientsAreAnswered503AndTheServiceRests) {
  // More clients than the open-file limit allows: once the process ran out of descriptors, new
  // clients waited for ever and the pending ones kept it busy. The limit leaves room for 192
  // connections (256 less the service's own 64), fewer than asked for: the cap is lowered, so
  // clients meet the 503 before the process runs out.
  server.setChildProcessModifier([] {
    const struct rlimit limit {256, 256};
    ::setrlimit(RLIMIT_NOFILE, &limit);
  });
  ASSERT_TRUE(StartServer({QStringLiteral("--max-connections"), QStringLiteral("1000")})) << lastErrors.toStdString();

  std::vector<std::unique_ptr<QTcpSocket>> held;
  constexpr int kCap = 192, kClients = 300;
  for (int i = 0; i < kClients; ++i) {
    held.push_back(std::make_unique<QTcpSocket>());
    held.back()->connectToHost(QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(held.back()->waitForConnected(10000)) << i;
  }
  // Connections are taken in the order they came: the first ones stay open, the others are told.
  int refused = 0;
  for (int i = kCap; i < kClients; ++i) {
    QTcpSocket& socket = *held[static_cast<size_t>(i)];
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000)) answer += socket.readAll();
    answer += socket.readAll();
    refused += answer.startsWith("HTTP/1.1 503 Service Unavailable\r\n") && answer.contains("too many open connections");
  }
  EXPECT_EQ(refused, kClients - kCap);

  // Held at the cap with a latecomer refused, the service does nothing until something comes:
  // its processor time stays a small part of the time that passes.
  const long long before = CpuTicks(server.processId());
  QElapsedTimer wall;
  wall.start();
  EXPECT_TRUE(RawExchange(port, "GET /labels HTTP/1.1\r\n\r\n", 10000).startsWith("HTTP/1.1 503"));
  QThread::msleep(2000);
  const double cpuSeconds = static_cast<double>(CpuTicks(server.processId()) - before) / ::sysconf(_SC_CLK_TCK);
  EXPECT_LT(cpuSeconds, 0.1 * static_cast<double>(wall.elapsed()) / 1000) << cpuSeconds << " s of processor time";
  for (int i = 0; i < kCap; ++i) EXPECT_EQ(held[static_cast<size_t>(i)]->state(), QAbstractSocket::ConnectedState) << i;

  // Once the crowd goes, everyone is served again.
  held.clear();
  int status = 0;
  for (int attempt = 0; attempt < 100 && status != 200; ++attempt) {
    status = test::HttpCall(port, "GET", "/labels").status;
    if (status != 200) QThread::msleep(50);
  }
  EXPECT_EQ(status, 200);
  EXPECT_TRUE(QString::fromLocal8Bit(server.readAllStandardError()).contains(QLatin1String("serving at most 192 connections")));
}

TEST_F(ConnectionLimits, WhileAnAnswerIsPendingAClientCannotPileUpWhatItSends) {
  // The first request is answered only when the test says so; the others at once, with their
  // path and body size. The client sends them all on one connection behind the first: 32 MB the
  // server once took in while it held the first answer.
  THttpLimits limits;
  limits.MaxBody = 64 * 1024;
  THttpReply held;
  THttpServer http(
      [&held](const THttpRequest& request, THttpReply reply) {
        if (request.Path == QLatin1String("/slow")) return void(held = std::move(reply));
        THttpResponse response;
        response.Body = request.Path.toUtf8() + ' ' + QByteArray::number(request.Body.size());
        reply(response);
      },
      limits);
  QString error;
  ASSERT_TRUE(http.Listen(QHostAddress::LocalHost, 0, &error)) << error.toStdString();
  constexpr int kRequests = 512;
  const QByteArray body(limits.MaxBody, 'x');
  QList<QByteArray> requests{"GET /slow HTTP/1.1\r\n\r\n"};
  QList<QByteArray> expected{"/slow 0"};
  for (int i = 0; i < kRequests; ++i) {
    requests << "POST /r" + QByteArray::number(i) + " HTTP/1.1\r\nContent-Length: 65536\r\n\r\n" + body;
    expected << "/r" + QByteArray::number(i) + " 65536";
  }

  const test::TPeakMemory memory;
  TPipeliningClient client(http.Port(), requests, static_cast<int>(expected.size()));
  QElapsedTimer guard;  // against a hang only
  guard.start();
  while (!client.Stalled && !client.SentAll && guard.elapsed() < 120000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  // The server holds what one request can take, and the kernel the rest of what came.
  EXPECT_FALSE(client.SentAll);
  if (test::kMemoryFiguresMeaningful) {
    EXPECT_LT(memory.GrowthMb(), 8);
  }

  // Once the first answer is given, every request behind it is answered, in order.
  ASSERT_TRUE(held);
  THttpResponse slow;
  slow.Body = "/slow 0";
  held(slow);
  while (!client.Done && guard.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(client.Done);
  EXPECT_EQ(AnswerBodies(client.Received), expected);
}

TEST_F(ConnectionLimits, AClientThatNeverReadsItsAnswersIsHeldBackAndThenClosed) {
  // Cheap requests with large answers, sent on and on by a client that reads none of them: the
  // server once answered them all into its memory, and since requests kept coming the
  // connection never went idle.
  THttpLimits limits;
  limits.MaxBody = 64 * 1024;
  limits.IdleTimeoutMs = 500;
  THttpServer http(
      [](const THttpRequest&, THttpReply reply) {
        THttpResponse response;
        response.Body = QByteArray(8 * 1024, 'x');
        reply(response);
      },
      limits);
  QString error;
  ASSERT_TRUE(http.Listen(QHostAddress::LocalHost, 0, &error)) << error.toStdString();

  // 8000 requests at once (64 MB of answers), then one every 100 ms until the server closes the
  // connection or 10 s have passed.
  std::atomic<bool> closed{false}, done{false};
  std::thread client([port = http.Port(), &closed, &done] {
    const int fd = ConnectNonBlocking(port);
    const QByteArray request = "GET /labels HTTP/1.1\r\nHost: x\r\n\r\n";
    const auto start = std::chrono::steady_clock::now();
    qsizetype offset = 0;
    for (int sent = 0; !closed && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, 100);
      if (p.revents & (POLLERR | POLLHUP)) closed = true;
      if (closed || !(p.revents & POLLOUT)) continue;
      const ssize_t n = ::send(fd, request.constData() + offset, static_cast<size_t>(request.size() - offset), MSG_NOSIGNAL);
      if (n < 0) closed = errno != EAGAIN;
      if (n <= 0) continue;
      offset += n;
      if (offset < request.size()) continue;
      offset = 0;
      if (++sent >= 8000) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::close(fd);
    done = true;
  });
  const test::TPeakMemory memory;
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  client.join();
  EXPECT_TRUE(closed);
  if (test::kMemoryFiguresMeaningful) {
    EXPECT_LT(memory.GrowthMb(), 8);
  }

  // The slot is free again and a client that reads is served.
  TPipeliningClient reader(http.Port(), {"GET /labels HTTP/1.1\r\n\r\n"}, 1);
  QElapsedTimer guard;  // against a hang only
  guard.start();
  while (!reader.Done && guard.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(reader.Done);
  EXPECT_TRUE(reader.Received.startsWith("HTTP/1.1 200 OK\r\n")) << reader.Received.left(200).toStdString();
  for (int i = 0; i < 100 && http.OpenConnections() > 0; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(http.OpenConnections(), 0);
}

}  // namespace
}  // namespace stikora
