// What clients that hold connections can take from the print service: a request that comes too
// slowly is answered 408, an idle connection is closed, connections beyond the cap are answered
// 503, and meanwhile other clients are served and the service rests.
#include <sys/resource.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "service/ServiceFixture.h"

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

}  // namespace
}  // namespace stikora
