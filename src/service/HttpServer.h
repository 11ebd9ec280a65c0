#pragma once

#include <QHostAddress>
#include <QObject>
#include <functional>
#include <memory>

#include "service/HttpMessage.h"

class QTcpServer;
class QTcpSocket;

namespace stikora {

// A small HTTP/1.1 server on the event loop: requests are read with THttpRequestParser and
// answered in order by one handler; connections stay open between requests. The handler may
// answer later: the connection's next request waits for that answer, other connections do not.
class THttpServer : public QObject {
 public:
  using Handler = std::function<void(const THttpRequest&, THttpReply)>;

  THttpServer(Handler handler, qsizetype maxBody, QObject* parent = nullptr);
  ~THttpServer() override;
  // False with *error set when the address cannot be taken.
  bool Listen(const QHostAddress& address, quint16 port, QString* error);
  quint16 Port() const;

 private:
  struct TConnection;
  void Accept();
  void Read(QTcpSocket* socket, const std::shared_ptr<TConnection>& connection);
  // Goes on with the requests the connection has buffered.
  void Serve(QTcpSocket* socket, const std::shared_ptr<TConnection>& connection, THttpRequestParser::State state);
  void CloseAfterAnswer(QTcpSocket* socket, TConnection& connection);

  Handler handler_;
  qsizetype maxBody_;
  QTcpServer* server_;
};

}  // namespace stikora
