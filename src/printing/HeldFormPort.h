#pragma once

#include <QByteArray>
#include <vector>

#include "printing/CommandPort.h"

namespace stikora {

// Holds back what a job sends until its form is whole: the sends and switches of a form are
// kept in order and handed to the port only with the form end (the send made while
// accumulation is switched off), so a form that cannot be finished never reaches the printer
// in part. The form end is sent last and its result is that of the whole form.
class THeldFormPort final : public TCommandPort {
 public:
  explicit THeldFormPort(TCommandPort& port) : port_(port) {}

  bool SendCommands(int portKind, QByteArrayView text) override;
  void SetUsbAccumulate(bool on) override;
  void ClearUsbBuffer() override;
  bool SetComWriteTimeouts(int ms) override { return port_.SetComWriteTimeouts(ms); }
  void BeginJob() override;
  // A form left unfinished is dropped.
  bool EndJob() override;
  QString LastError() const override { return port_.LastError(); }

 private:
  enum class TStep { Send, Accumulate, StopAccumulating, ClearBuffer };
  struct THeld {
    TStep Step;
    int PortKind = 0;
    QByteArray Text;
  };
  void Hold(THeld held);
  // Hands over what is held; false at the first send that fails (the rest is dropped).
  bool Release();

  TCommandPort& port_;
  std::vector<THeld> held_;
  bool formEnd_ = false;  // accumulation is switched off: the next send ends the form
};

}  // namespace stikora
