/*
 * Carries printer commands either to the real port layer, by plain forwarding, or into memory,
 * where sends are recorded and can be made to fail.
 */
#include "printing/CommandPort.h"

#include "printing/ports/PortIO.h"

namespace stikora {

bool TPortIOCommandPort::SendCommands(int portKind, QByteArrayView text) { return io_.SendCommands(portKind, text); }
void TPortIOCommandPort::SetUsbAccumulate(bool on) { io_.SetUsbAccumulate(on); }
void TPortIOCommandPort::ClearUsbBuffer() { io_.ClearUsbBuffer(); }
bool TPortIOCommandPort::SetComWriteTimeouts(int ms) { return io_.SetComWriteTimeouts(ms); }
void TPortIOCommandPort::BeginJob() { io_.HoldPrintFile(); }
bool TPortIOCommandPort::EndJob() { return io_.ReleasePrintFile(); }
QString TPortIOCommandPort::LastError() const { return io_.LastError(); }

bool TMemoryCommandPort::SendCommands(int portKind, QByteArrayView text) {
  // Refused sends count too: with failFrom_ 2, attempts 0 and 1 are recorded and attempt 2 onwards
  // returns false.
  const int attempt = attempts_++;
  if (failFrom_ >= 0 && attempt >= failFrom_) return false;
  bytes_.append(text.data(), text.size());
  sends_.emplace_back(text.data(), text.size());
  lastPortKind_ = portKind;
  return true;
}

void TMemoryCommandPort::Clear() {
  bytes_.clear();
  sends_.clear();
  lastPortKind_ = -1;
  accumulate_ = true;
  clears_ = 0;
  comTimeoutMs_ = 0;
  // failFrom_ stays set, so the same failure point applies again, counted from zero.
  attempts_ = 0;
}

}  // namespace stikora
