#pragma once

#include <QTcpSocket>
#include <memory>

#include "printing/ports/PortBackend.h"

namespace stikora {

// A network printer's raw TCP port. Connecting and every stall while writing are bounded by
// time-outs, so that a dead printer cannot hang the program.
class TNetworkPortBackend final : public TPortBackend {
 public:
  TNetworkPortBackend(QString host, quint16 port, int connectTimeoutMs, int writeTimeoutMs);
  ~TNetworkPortBackend() override;

  bool Open() override;
  void Close() override;
  bool Write(QByteArrayView bytes) override;

 private:
  QString host_;
  quint16 port_;
  int connectTimeoutMs_;
  int writeTimeoutMs_;
  std::unique_ptr<QTcpSocket> socket_;
};

}  // namespace stikora
