#pragma once

#include <QByteArrayView>
#include <QString>

namespace stikora {

// One open printer connection of some kind. The port layer opens one backend at a time,
// writes through it and closes it; backends know nothing of retries or accumulation.
class TPortBackend {
 public:
  virtual ~TPortBackend() = default;
  virtual bool Open() = 0;
  virtual void Close() = 0;
  // Writes all of bytes; false when any of them could not be written.
  virtual bool Write(QByteArrayView bytes) = 0;
  // Why the last Open or Write failed, for logs and the command line.
  const QString& LastError() const { return lastError_; }

 protected:
  bool Fail(const QString& text) {
    lastError_ = text;
    return false;
  }

 private:
  QString lastError_;
};

}  // namespace stikora
