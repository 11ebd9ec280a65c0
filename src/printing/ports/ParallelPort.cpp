#include "printing/ports/ParallelPort.h"

namespace stikora {

TParallelPortBackend::TParallelPortBackend(std::unique_ptr<TParallelRegisters> registers, TPortClock& clock,
                                           QString& driverError)
    : registers_(std::move(registers)), clock_(clock), driverError_(driverError) {}

TParallelPortBackend::~TParallelPortBackend() { Close(); }

bool TParallelPortBackend::Open() {
  driverError_.clear();
  // Without the port nothing could be sent, so a failed claim fails the open.
  open_ = registers_->Claim(driverError_);
  return open_ ? true : Fail(QStringLiteral("cannot claim the parallel port (%1)").arg(driverError_));
}

void TParallelPortBackend::Close() {
  if (open_) registers_->Release(driverError_);
  open_ = false;
}

bool TParallelPortBackend::WaitReady() {
  // Spin briefly first: a printer is busy for microseconds after each strobe; a longer wait
  // sleeps between polls so that a stalled printer does not eat the processor.
  constexpr int kSpinPolls = 200;
  const qint64 start = clock_.NowMs();
  for (int polls = 0;; ++polls) {
    const std::optional<std::uint8_t> status = registers_->ReadStatus();
    if (!status) return Fail(QStringLiteral("cannot read the printer status"));
    if (IsReady(*status)) return true;
    if (clock_.NowMs() - start >= kReadyTimeoutMs) return Fail(QStringLiteral("the printer is not ready"));
    if (polls >= kSpinPolls) clock_.SleepMs(1);
  }
}

bool TParallelPortBackend::Write(QByteArrayView bytes) {
  if (!open_) return Fail(QStringLiteral("the parallel port is not open"));
  for (const char c : bytes) {
    if (!WaitReady()) return false;
    if (!registers_->WriteData(static_cast<std::uint8_t>(c)) || !registers_->WriteControl(kStrobeOn) ||
        !registers_->WriteControl(kStrobeOff))
      return Fail(QStringLiteral("cannot write to the parallel port"));
  }
  return true;
}

}  // namespace stikora
