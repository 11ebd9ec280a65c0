#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include "base/Paths.h"

namespace stikora {
namespace {

const QByteArray kAcknowledge = QByteArrayLiteral("ok\n");

}  // namespace

TSingleInstance::TSingleInstance(QObject* parent) : QObject(parent) {}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::ServerName() {
  const QByteArray folder = Paths::ConfigDir().toUtf8();
  const QByteArray digest = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
  return QStringLiteral("stikora-") + QString::fromLatin1(digest);
}

bool TSingleInstance::HandOver(const QString& path, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(ServerName());
  if (!socket.waitForConnected(timeoutMs)) return false;
  const QString absolute = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
  socket.write(absolute.toUtf8() + '\n');
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  // The running designer answers once it has the path; without the answer this process
  // carries on by itself rather than lose the request.
  while (socket.bytesAvailable() < kAcknowledge.size()) {
    if (!socket.waitForReadyRead(timeoutMs)) return false;
  }
  return socket.readAll().startsWith(kAcknowledge);
}

bool TSingleInstance::Listen(std::function<void(const QString& path)> open) {
  open_ = std::move(open);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(ServerName())) {
    // Nobody answered HandOver, so the socket file is a leftover.
    QLocalServer::removeServer(ServerName());
    if (!server_->listen(ServerName())) return false;
  }
  connect(server_, &QLocalServer::newConnection, this, &TSingleInstance::ReadRequest);
  return true;
}

void TSingleInstance::ReadRequest() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxMessage) socket->abort();
        return;
      }
      const QString path = QString::fromUtf8(socket->readLine(kMaxMessage).trimmed());
      socket->write(kAcknowledge);
      socket->flush();
      if (open_) open_(path);
    });
  }
}

}  // namespace stikora
