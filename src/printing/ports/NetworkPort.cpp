#include "printing/ports/NetworkPort.h"

namespace stikora {
namespace {

// The system's own send buffer grows to megabytes, which a label printer may take minutes to
// print: a printer that stopped reading would only be noticed that much later, and a job
// would count labels as sent that sit in this machine. A printer's network input takes far
// less at a time.
constexpr int kSendBufferBytes = 64 * 1024;

}  // namespace

TNetworkPortBackend::TNetworkPortBackend(QString host, quint16 port, int connectTimeoutMs, int writeTimeoutMs)
    : host_(std::move(host)), port_(port), connectTimeoutMs_(connectTimeoutMs), writeTimeoutMs_(writeTimeoutMs) {}

TNetworkPortBackend::~TNetworkPortBackend() { Close(); }

bool TNetworkPortBackend::Open() {
  Close();
  if (host_.isEmpty()) return Fail(QStringLiteral("no network printer address is set"));
  socket_ = std::make_unique<QTcpSocket>();
  socket_->connectToHost(host_, port_, QIODevice::WriteOnly);
  if (!socket_->waitForConnected(connectTimeoutMs_)) {
    const QString why = socket_->errorString();
    socket_.reset();
    return Fail(QStringLiteral("cannot connect to %1:%2: %3").arg(host_).arg(port_).arg(why));
  }
  socket_->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, kSendBufferBytes);
  return true;
}

void TNetworkPortBackend::Close() {
  if (!socket_) return;
  // Let what is still queued reach the printer before the connection goes.
  if (socket_->state() == QAbstractSocket::ConnectedState) {
    while (socket_->bytesToWrite() > 0 && socket_->waitForBytesWritten(writeTimeoutMs_)) {
    }
    socket_->disconnectFromHost();
    if (socket_->state() != QAbstractSocket::UnconnectedState) socket_->waitForDisconnected(writeTimeoutMs_);
  }
  socket_->abort();
  socket_.reset();
}

bool TNetworkPortBackend::Write(QByteArrayView bytes) {
  if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState)
    return Fail(QStringLiteral("the network printer is not connected"));
  if (socket_->write(bytes.data(), bytes.size()) != bytes.size())
    return Fail(QStringLiteral("write to %1 failed: %2").arg(host_, socket_->errorString()));
  // Each wait returns as soon as some bytes went out; only a printer that takes nothing for
  // the whole time-out fails the send.
  while (socket_->bytesToWrite() > 0) {
    if (!socket_->waitForBytesWritten(writeTimeoutMs_)) {
      const QString why = socket_->error() == QAbstractSocket::SocketTimeoutError ? QStringLiteral("time-out")
                                                                                  : socket_->errorString();
      socket_->abort();
      return Fail(QStringLiteral("write to %1 failed: %2").arg(host_, why));
    }
  }
  if (socket_->state() != QAbstractSocket::ConnectedState)
    return Fail(QStringLiteral("the network printer closed the connection"));
  return true;
}

}  // namespace stikora
