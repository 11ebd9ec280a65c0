#pragma once

#include <QHostAddress>
#include <QObject>
#include <functional>

#include "service/HttpMessage.h"

class QTcpServer;
class QTcpSocket;

namespace stikora {

// A small HTTP/1.1 server on the event loop: requests are read with THttpRequestParser and
// answered in order by one handler; connections stay open between requests.
class THttpServer : public QObject {
 public:
  using Handler = std::function<THttpResponse(const THttpRequest&)>;

  THttpServer(Handler handler, qsizetype maxBody, QObject* parent = nullptr);
  ~THttpServer() override;
  // False with *error set when the address cannot be taken.
  bool Listen(const QHostAddress& address, quint16 port, QString* error);
  quint16 Port() const;

 private:
  struct TConnection;
  void Accept();
  void Read(QTcpSocket* socket, TConnection& connection);
  void CloseAfterAnswer(QTcpSocket* socket, TConnection& connection);

  Handler handler_;
  qsizetype maxBody_;
  QTcpServer* server_;
};

}  // namespace stikora
