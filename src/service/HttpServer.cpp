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

}  // namespace

struct THttpServer::TConnection {
  explicit TConnection(qsizetype maxBody) : Parser(maxBody) {}
  THttpRequestParser Parser;
  bool Closing = false;  // answered and half-closed: what still comes is dropped
  bool Waiting = false;  // a request is being answered: what comes meanwhile is held
  bool InHandler = false;
  QByteArray Held;
};

THttpServer::THttpServer(Handler handler, qsizetype maxBody, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), maxBody_(maxBody), server_(new QTcpServer(this)) {
  connect(server_, &QTcpServer::newConnection, this, &THttpServer::Accept);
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
    auto connection = std::make_shared<TConnection>(maxBody_);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, connection] { Read(socket, connection); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }
}

void THttpServer::CloseAfterAnswer(QTcpSocket* socket, TConnection& connection) {
  connection.Closing = true;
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
  if (connection->Waiting) {
    connection->Held += socket->readAll();
    return;
  }
  Serve(socket, connection, connection->Parser.Feed(socket->readAll()));
}

void THttpServer::Serve(QTcpSocket* socket, const std::shared_ptr<TConnection>& shared, THttpRequestParser::State state) {
  TConnection& connection = *shared;
  THttpRequestParser& parser = connection.Parser;
  for (;;) {
    switch (state) {
      case THttpRequestParser::State::NeedMore:
        return;
      case THttpRequestParser::State::Continue:
        socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        return;
      case THttpRequestParser::State::Failed:
        // The rest of the stream cannot be framed any more.
        socket->write(JsonError(parser.ErrorStatus(), parser.ErrorText()).Serialize(true));
        return CloseAfterAnswer(socket, connection);
      case THttpRequestParser::State::Ready: {
        const THttpRequest request = parser.TakeRequest();
        const bool keepAlive = request.KeepAlive;
        QPointer<QTcpSocket> guard(socket);
        connection.Waiting = true;
        connection.InHandler = true;
        handler_(request, [this, guard, shared, keepAlive](const THttpResponse& response) {
          // The client may have gone while its answer was being prepared.
          if (!guard || !shared->Waiting) return;
          shared->Waiting = false;
          guard->write(response.Serialize(!keepAlive));
          if (!keepAlive) return CloseAfterAnswer(guard, *shared);
          // Answered later: what arrived meanwhile is read now.
          if (!shared->InHandler) Serve(guard, shared, shared->Parser.Feed(std::exchange(shared->Held, {})));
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
