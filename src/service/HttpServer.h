#pragma once

#include <QHostAddress>
#include <QObject>
#include <functional>
#include <memory>

#include "service/HttpMessage.h"

class QTcpServer;
class QTcpSocket;

namespace stikora {

// What one client may hold of the server: time and connections.
struct THttpLimits {
  qsizetype MaxBody = 1 << 20;
  int HeadTimeoutMs = 10000;  // a request's head must be in this long after its first byte
  int BodyTimeoutMs = 60000;  // its body this long after its head
  int IdleTimeoutMs = 30000;  // a connection with no request under way is closed after this
  int MaxConnections = 256;   // beyond it a new connection is answered 503 and closed
  qsizetype MaxUnsentBytes = 1 << 20;  // answers waiting for a client beyond it stop its reading
};

// A small HTTP/1.1 server on the event loop: requests are read with THttpRequestParser and
// answered in order by one handler; connections stay open between requests. The handler may
// answer later: the connection's next request waits for that answer, other connections do not,
// and meanwhile no more than one request's worth of what the client sends is taken in. A client
// that does not take its answers is not read further until it does, and is closed when it takes
// none for the idle time-out.
// A request that comes too slowly is answered 408, an idle connection closed, so that clients
// that hold connections open cannot starve others.
class THttpServer : public QObject {
 public:
  using Handler = std::function<void(const THttpRequest&, THttpReply)>;

  THttpServer(Handler handler, const THttpLimits& limits, QObject* parent = nullptr);
  ~THttpServer() override;
  // False with *error set when the address cannot be taken.
  bool Listen(const QHostAddress& address, quint16 port, QString* error);
  quint16 Port() const;
  int OpenConnections() const { return open_; }

 private:
  struct TConnection;
  void Accept();
  // At the cap: told at once and closed, so that a crowd of clients costs no more than accepting.
  static void Refuse(QTcpSocket* socket);
  void Read(QTcpSocket* socket, const std::shared_ptr<TConnection>& connection);
  // Some answer bytes went out: a held connection is read again once few enough are left.
  void Drained(QTcpSocket* socket, const std::shared_ptr<TConnection>& connection);
  // Goes on with the requests the connection has buffered.
  void Serve(QTcpSocket* socket, const std::shared_ptr<TConnection>& connection, THttpRequestParser::State state);
  // Starts the time-out of where the connection now stands, unless it already runs.
  void Arm(TConnection& connection);
  void TimedOut(QTcpSocket* socket, TConnection& connection);
  static void CloseAfterAnswer(QTcpSocket* socket, TConnection& connection);

  Handler handler_;
  THttpLimits limits_;
  QTcpServer* server_;
  int open_ = 0;
};

}  // namespace stikora
