#include "service/HttpServer.h"

#include <sys/socket.h>

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <utility>

namespace stikora {
namespace {

// How long a connection that was answered with an error still takes what the client sends.
constexpr int kDrainMs = 2000;
// How long accepting rests when the process is out of file descriptors.
constexpr int kAcceptPauseMs = 250;

using TPhase = THttpRequestParser::Phase;

}  // namespace

struct THttpServer::TConnection {
  explicit TConnection(qsizetype maxBody) : Parser(maxBody) {}
  THttpRequestParser Parser;
  bool Closing = false;  // answered and half-closed: what still comes is dropped
  bool Waiting = false;  // a request is being answered: what comes meanwhile stays unread
  bool Held = false;     // too much of its answers is unsent: nothing more is read until it drains
  bool InHandler = false;
  QTimer* Timer = nullptr;  // the time-out of Phase or of being held, owned by the socket
  TPhase Phase = TPhase::Idle;
};

THttpServer::THttpServer(Handler handler, const THttpLimits& limits, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), limits_(limits), server_(new QTcpServer(this)) {
  connect(server_, &QTcpServer::newConnection, this, &THttpServer::Accept);
  // Out of descriptors the server stops accepting; it tries again a little later instead of
  // never (and instead of trying without a pause).
  connect(server_, &QTcpServer::acceptError, this, [this] {
    server_->pauseAccepting();
    QTimer::singleShot(kAcceptPauseMs, this, [this] { server_->resumeAccepting(); });
  });
}

THttpServer::~THttpServer() = default;

bool THttpServer::Listen(const QHostAddress& address, quint16 port, QString* error) {
  if (server_->listen(address, port)) return true;
  if (error) *error = server_->errorString();
  return false;
}

quint16 THttpServer::Port() const { return server_->serverPort(); }

void THttpServer::Accept() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    if (open_ >= limits_.MaxConnections) {
      Refuse(socket);
      continue;
    }
    ++open_;
    connect(socket, &QObject::destroyed, this, [this] { --open_; });
    auto connection = std::make_shared<TConnection>(limits_.MaxBody);
    // What a client sends while its answer is prepared waits in the socket; past one whole
    // request the socket stops reading and the client is held back by the kernel.
    socket->setReadBufferSize(THttpRequestParser::kMaxHeaderBytes + limits_.MaxBody);
    connection->Timer = new QTimer(socket);
    connection->Timer->setSingleShot(true);
    connect(connection->Timer, &QTimer::timeout, this, [this, socket, connection] { TimedOut(socket, *connection); });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, connection] { Read(socket, connection); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket, connection] { Drained(socket, connection); });
    Arm(*connection);
  }
}

void THttpServer::Refuse(QTcpSocket* socket) {
  socket->write(JsonError(503, QStringLiteral("too many open connections; try again later")).Serialize(true));
  socket->flush();
  // Closed once the answer is out; a client that does not read it loses it a little later.
  QTimer::singleShot(kDrainMs, socket, [socket] { socket->abort(); });
  socket->disconnectFromHost();
}

void THttpServer::Arm(TConnection& connection) {
  if (connection.Held) return;  // its own time-out runs from the client's last taking of bytes
  if (connection.Closing || connection.Waiting) {
    // The answer is the server's to give; a closing connection ends on its own timer.
    connection.Timer->stop();
    return;
  }
  const TPhase phase = connection.Parser.CurrentPhase();
  // A deadline runs from the start of its phase: trickling bytes does not move it.
  if (connection.Timer->isActive() && phase == connection.Phase) return;
  connection.Phase = phase;
  connection.Timer->start(phase == TPhase::Idle   ? limits_.IdleTimeoutMs
                          : phase == TPhase::Head ? limits_.HeadTimeoutMs
                                                  : limits_.BodyTimeoutMs);
}

void THttpServer::TimedOut(QTcpSocket* socket, TConnection& connection) {
  // A client that takes none of its answers would not read a 408 either.
  if (connection.Held) return socket->abort();
  if (connection.Closing || connection.Waiting) return;
  if (connection.Phase == TPhase::Idle) {
    connection.Closing = true;
    QTimer::singleShot(kDrainMs, socket, [socket] { socket->abort(); });
    socket->disconnectFromHost();
    return;
  }
  const QString what = connection.Phase == TPhase::Head ? QStringLiteral("head") : QStringLiteral("body");
  socket->write(JsonError(408, QStringLiteral("the request's %1 did not arrive in time").arg(what)).Serialize(true));
  CloseAfterAnswer(socket, connection);
}

void THttpServer::CloseAfterAnswer(QTcpSocket* socket, TConnection& connection) {
  connection.Closing = true;
  connection.Timer->stop();
  // The client may still be sending a body it was refused; closing outright would reset the
  // connection and lose the answer, so only the sending side is closed and the rest is read
  // and dropped for a while.
  const auto shutDown = [socket] {
    if (socket->bytesToWrite() == 0) ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
  };
  connect(socket, &QTcpSocket::bytesWritten, socket, shutDown);
  socket->flush();
  shutDown();
  QTimer::singleShot(kDrainMs, socket, [socket] { socket->abort(); });
}

void THttpServer::Read(QTcpSocket* socket, const std::shared_ptr<TConnection>& connection) {
  if (connection->Closing) {
    socket->readAll();
    return;
  }
  if (connection->Waiting || connection->Held) return;
  Serve(socket, connection, connection->Parser.Feed(socket->readAll()));
}

void THttpServer::Drained(QTcpSocket* socket, const std::shared_ptr<TConnection>& connection) {
  if (!connection->Held) return;
  if (socket->bytesToWrite() > limits_.MaxUnsentBytes) return connection->Timer->start(limits_.IdleTimeoutMs);
  connection->Held = false;
  connection->Timer->stop();  // the phase's deadline starts anew now that reading goes on
  Serve(socket, connection, connection->Parser.Parse());
}

void THttpServer::Serve(QTcpSocket* socket, const std::shared_ptr<TConnection>& shared, THttpRequestParser::State state) {
  TConnection& connection = *shared;
  THttpRequestParser& parser = connection.Parser;
  for (;;) {
    switch (state) {
      case THttpRequestParser::State::Continue:
        socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        [[fallthrough]];
      case THttpRequestParser::State::NeedMore:
        // Bytes that came while the connection was not read raise no readyRead of their own.
        if (socket->bytesAvailable() > 0) {
          state = parser.Feed(socket->readAll());
          break;
        }
        return Arm(connection);
      case THttpRequestParser::State::Failed:
        // The rest of the stream cannot be framed any more.
        socket->write(JsonError(parser.ErrorStatus(), parser.ErrorText()).Serialize(true));
        return CloseAfterAnswer(socket, connection);
      case THttpRequestParser::State::Ready: {
        if (socket->bytesToWrite() > limits_.MaxUnsentBytes) {
          // The client does not take its answers: no more requests are read and answered until
          // it does, and if it takes nothing for the idle time-out the connection is closed.
          connection.Held = true;
          connection.Timer->start(limits_.IdleTimeoutMs);
          return;
        }
        const THttpRequest request = parser.TakeRequest();
        const bool keepAlive = request.KeepAlive;
        QPointer<QTcpSocket> guard(socket);
        connection.Waiting = true;
        connection.InHandler = true;
        Arm(connection);
        handler_(request, [this, guard, shared, keepAlive](const THttpResponse& response) {
          // The client may have gone while its answer was being prepared.
          if (!guard || !shared->Waiting) return;
          shared->Waiting = false;
          guard->write(response.Serialize(!keepAlive));
          if (!keepAlive) return CloseAfterAnswer(guard, *shared);
          // Answered later: what arrived meanwhile is read now.
          if (!shared->InHandler) Serve(guard, shared, shared->Parser.Parse());
        });
        connection.InHandler = false;
        if (connection.Waiting || connection.Closing) return;
        state = parser.Parse();
        break;
      }
    }
  }
}

}  // namespace stikora
