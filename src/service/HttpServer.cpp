#include "service/HttpServer.h"

#include <sys/socket.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace stikora {
namespace {

// How long a connection that was answered with an error still takes what the client sends.
constexpr int kDrainMs = 2000;

}  // namespace

struct THttpServer::TConnection {
  explicit TConnection(qsizetype maxBody) : Parser(maxBody) {}
  THttpRequestParser Parser;
  bool Closing = false;  // answered and half-closed: what still comes is dropped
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
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, connection] { Read(socket, *connection); });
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

void THttpServer::Read(QTcpSocket* socket, TConnection& connection) {
  if (connection.Closing) {
    socket->readAll();
    return;
  }
  THttpRequestParser& parser = connection.Parser;
  THttpRequestParser::State state = parser.Feed(socket->readAll());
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
        const THttpResponse response = handler_(request);
        socket->write(response.Serialize(!request.KeepAlive));
        if (!request.KeepAlive) return CloseAfterAnswer(socket, connection);
        state = parser.Parse();
        break;
      }
    }
  }
}

}  // namespace stikora
