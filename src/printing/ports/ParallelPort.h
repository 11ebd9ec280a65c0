#pragma once

#include <memory>

#include "printing/ports/ParallelRegisters.h"
#include "printing/ports/PortBackend.h"
#include "printing/ports/PortClock.h"

namespace stikora {

// The parallel port handshake: each byte waits until the printer is ready, goes to the data
// register, and is latched by a strobe pulse on the control register.
class TParallelPortBackend final : public TPortBackend {
 public:
  static constexpr int kReadyTimeoutMs = 20000;
  // Status register: busy is inverted in bit 7, error (low active) in bit 3, paper end in bit 5.
  static constexpr std::uint8_t kNotBusy = 0x80;
  static constexpr std::uint8_t kNoError = 0x08;
  static constexpr std::uint8_t kPaperEnd = 0x20;
  // Control register values around the strobe pulse.
  static constexpr std::uint8_t kStrobeOn = 0x0D;
  static constexpr std::uint8_t kStrobeOff = 0x0C;

  static constexpr bool IsReady(std::uint8_t status) {
    return (status & kNotBusy) && (status & kNoError) && !(status & kPaperEnd);
  }

  // driverError is the port layer's DriverError text, updated by claim and release.
  TParallelPortBackend(std::unique_ptr<TParallelRegisters> registers, TPortClock& clock, QString& driverError);
  ~TParallelPortBackend() override;

  bool Open() override;
  void Close() override;
  bool Write(QByteArrayView bytes) override;

 private:
  bool WaitReady();

  std::unique_ptr<TParallelRegisters> registers_;
  TPortClock& clock_;
  QString& driverError_;
  bool open_ = false;
};

}  // namespace stikora
