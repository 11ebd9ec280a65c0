#pragma once

#include "printing/ports/PortBackend.h"

namespace stikora {

// A USB printer through its usblp device file (/dev/usb/lpN), or any file or FIFO that stands
// in for one. The file must exist; a FIFO must have a reader.
class TUsblpPortBackend final : public TPortBackend {
 public:
  explicit TUsblpPortBackend(QString device);
  ~TUsblpPortBackend() override;

  bool Open() override;
  void Close() override;
  bool Write(QByteArrayView bytes) override;

 private:
  QString device_;
  int fd_ = -1;
};

}  // namespace stikora
