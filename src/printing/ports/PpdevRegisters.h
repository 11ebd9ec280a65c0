#pragma once

#include "printing/ports/ParallelRegisters.h"

namespace stikora {

// A parallel port through the Linux ppdev driver (/dev/parportN). Opening the device and
// claiming the port take the place of installing and starting a port I/O service; releasing
// and closing take the place of stopping and removing it, and keep their error texts.
class TPpdevRegisters final : public TParallelRegisters {
 public:
  explicit TPpdevRegisters(QString device);
  ~TPpdevRegisters() override;

  bool Claim(QString& driverError) override;
  void Release(QString& driverError) override;
  std::optional<std::uint8_t> ReadStatus() override;
  bool WriteData(std::uint8_t value) override;
  bool WriteControl(std::uint8_t value) override;

 private:
  QString device_;
  int fd_ = -1;
  bool claimed_ = false;
};

}  // namespace stikora
