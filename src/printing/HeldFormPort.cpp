/*
 * Queues sends, accumulation switches and buffer clears and replays them in order to the wrapped
 * port. Switching accumulation off arms formEnd_, the next send releases the queue, and switching
 * it on again disarms it.
 */
#include "printing/HeldFormPort.h"

namespace stikora {

void THeldFormPort::Hold(THeld held) { held_.push_back(std::move(held)); }

bool THeldFormPort::Release() {
  std::vector<THeld> steps;
  // held_ is emptied before the replay, so a failed send leaves nothing behind and the clear and
  // switch after a form end go straight to the port.
  steps.swap(held_);
  for (const THeld& step : steps) {
    switch (step.Step) {
      case TStep::Send:
        if (!port_.SendCommands(step.PortKind, step.Text)) return false;
        break;
      case TStep::Accumulate: port_.SetUsbAccumulate(true); break;
      case TStep::StopAccumulating: port_.SetUsbAccumulate(false); break;
      case TStep::ClearBuffer: port_.ClearUsbBuffer(); break;
    }
  }
  return true;
}

bool THeldFormPort::SendCommands(int portKind, QByteArrayView text) {
  Hold({TStep::Send, portKind, QByteArray(text.data(), text.size())});
  return formEnd_ ? Release() : true;
}

void THeldFormPort::SetUsbAccumulate(bool on) {
  formEnd_ = !on;
  if (held_.empty())
    port_.SetUsbAccumulate(on);
  else
    Hold({on ? TStep::Accumulate : TStep::StopAccumulating});
}

void THeldFormPort::ClearUsbBuffer() {
  if (held_.empty())
    port_.ClearUsbBuffer();
  else
    Hold({TStep::ClearBuffer});
}

void THeldFormPort::BeginJob() {
  held_.clear();
  formEnd_ = false;
  port_.BeginJob();
}

bool THeldFormPort::EndJob() {
  held_.clear();
  formEnd_ = false;
  return port_.EndJob();
}

}  // namespace stikora
