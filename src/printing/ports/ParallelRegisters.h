#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace stikora {

// The three registers of a parallel port (data, status, control) as the handshake needs them.
// The Linux backend goes through ppdev; tests put a scripted printer here.
class TParallelRegisters {
 public:
  virtual ~TParallelRegisters() = default;
  // Takes the port for this program. On failure driverError gets the reason in the form
  // "<Step>: Error #<number>".
  virtual bool Claim(QString& driverError) = 0;
  virtual void Release(QString& driverError) = 0;
  virtual std::optional<std::uint8_t> ReadStatus() = 0;
  virtual bool WriteData(std::uint8_t value) = 0;
  virtual bool WriteControl(std::uint8_t value) = 0;
};

}  // namespace stikora
