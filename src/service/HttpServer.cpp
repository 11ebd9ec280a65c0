#include "service/HttpServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

namespace stikora {
THttpServer::THttpServer(Handler handler, qsizetype maxBody, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), maxBody_(maxBody), server_(new QTcpServer(this)) {
  connect(server_, &QTcpServer::newConnection, this, &THttpServer::Accept);
}

bool THttpServer::Listen(const QHostAddress& address, quint16 port, QString* error) {
  if (server_->listen(address, port)) return true;
  if (error) *error = server_->errorString();
  return false;
}

quint16 THttpServer::Port() const { return server_->serverPort(); }

void THttpServer::Accept() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    auto parser = std::make_shared<THttpRequestParser>(maxBody_);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, parser] { Read(socket, *parser); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }
}

void THttpServer::Read(QTcpSocket* socket, THttpRequestParser& parser) {
  // After an error the connection is closing; what the client still sends is dropped.
  if (socket->state() != QAbstractSocket::ConnectedState) {
    socket->readAll();
    return;
  }
  THttpRequestParser::State state = parser.Feed(socket->readAll());
  for (;;) {
    switch (state) {
      case THttpRequestParser::State::NeedMore:
        return;
      case THttpRequestParser::State::Continue:
        socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        return;
      case THttpRequestParser::State::Failed:
        // The rest of the stream cannot be framed any more: answer and close.
        socket->write(JsonError(parser.ErrorStatus(), parser.ErrorText()).Serialize(true));
        socket->disconnectFromHost();
        return;
      case THttpRequestParser::State::Ready: {
        const THttpRequest request = parser.TakeRequest();
        const THttpResponse response = handler_(request);
        socket->write(response.Serialize(!request.KeepAlive));
        if (!request.KeepAlive) {
          socket->disconnectFromHost();
          return;
        }
        state = parser.Parse();
        break;
      }
    }
  }
}

}  // namespace stikora
