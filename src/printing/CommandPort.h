#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace stikora {

class TPortIO;

// Where a command stream goes: the one send operation of the port layer and its USB flush
// switch. The form end turns accumulation off for its own send and, once it went out, empties
// the collected bytes and turns accumulation on again.
class TCommandPort {
 public:
  virtual ~TCommandPort() = default;
  // Sends one complete command string (any bytes); false when the port layer failed it.
  virtual bool SendCommands(int portKind, QByteArrayView text) = 0;
  virtual void SetUsbAccumulate(bool on) = 0;
  virtual void ClearUsbBuffer() = 0;
  // Long write time-outs on a serial port before graphics go down.
  virtual bool SetComWriteTimeouts(int ms) = 0;
  // Around a job: the port may keep sends back in between and write them out together. The
  // end writes out whatever is kept; false when that failed.
  virtual void BeginJob() {}
  virtual bool EndJob() { return true; }
  // What the port reported about its last failure, for the user; empty when it said nothing.
  virtual QString LastError() const { return {}; }
};

// The program's printer ports.
class TPortIOCommandPort final : public TCommandPort {
 public:
  explicit TPortIOCommandPort(TPortIO& io) : io_(io) {}
  bool SendCommands(int portKind, QByteArrayView text) override;
  void SetUsbAccumulate(bool on) override;
  void ClearUsbBuffer() override;
  bool SetComWriteTimeouts(int ms) override;
  void BeginJob() override;
  bool EndJob() override;
  QString LastError() const override;

 private:
  TPortIO& io_;
};

// Another port with a count of the bytes it took, for progress reports.
class TCountingCommandPort final : public TCommandPort {
 public:
  explicit TCountingCommandPort(TCommandPort& inner) : inner_(inner) {}
  bool SendCommands(int portKind, QByteArrayView text) override {
    const bool sent = inner_.SendCommands(portKind, text);
    if (sent) bytes_ += text.size();
    return sent;
  }
  void SetUsbAccumulate(bool on) override { inner_.SetUsbAccumulate(on); }
  void ClearUsbBuffer() override { inner_.ClearUsbBuffer(); }
  bool SetComWriteTimeouts(int ms) override { return inner_.SetComWriteTimeouts(ms); }
  void BeginJob() override { inner_.BeginJob(); }
  bool EndJob() override { return inner_.EndJob(); }
  // Bytes of every send that went through.
  qint64 Bytes() const { return bytes_; }

 private:
  TCommandPort& inner_;
  qint64 bytes_ = 0;
};

// A stream kept in memory: every send is recorded as it was handed over. A send can be made to
// fail, to stand for a printer that stops answering.
class TMemoryCommandPort final : public TCommandPort {
 public:
  bool SendCommands(int portKind, QByteArrayView text) override;
  void SetUsbAccumulate(bool on) override { accumulate_ = on; }
  void ClearUsbBuffer() override { ++clears_; }
  bool SetComWriteTimeouts(int ms) override {
    comTimeoutMs_ = ms;
    return true;
  }

  // Everything sent, in order.
  const QByteArray& Bytes() const { return bytes_; }
  // Each send on its own.
  const std::vector<QByteArray>& Sends() const { return sends_; }
  // The port kind of the last send.
  int LastPortKind() const { return lastPortKind_; }
  bool Accumulating() const { return accumulate_; }
  int BufferClears() const { return clears_; }
  // The last serial write time-out asked for, 0 when none.
  int ComTimeoutMs() const { return comTimeoutMs_; }
  // The send with this 0-based number and every later one fail (and are not recorded); -1
  // lets every send through.
  void FailFromSend(int index) { failFrom_ = index; }
  void Clear();

 private:
  QByteArray bytes_;
  std::vector<QByteArray> sends_;
  int lastPortKind_ = -1;
  bool accumulate_ = true;
  int clears_ = 0;
  int comTimeoutMs_ = 0;
  int failFrom_ = -1;
  int attempts_ = 0;
};

}  // namespace stikora
