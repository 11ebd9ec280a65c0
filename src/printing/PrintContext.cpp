/*
 * Decides where a job's commands go and what is kept when one cannot be sent. Both Send overloads
 * end in Port(), which gives the real port or, during a check, one that discards everything.
 * PrintContext() hands out one shared object, so a flag set there holds for all code using it.
 */
#include "printing/PrintContext.h"

#include "document/PrinterSettingRecord.h"
#include "document/ProgramDefaults.h"
#include "document/UndoCommands.h"
#include "objects/OAControl.h"
#include "printing/CommandLine.h"
#include "printing/CommandPort.h"
#include "printing/RenderMemo.h"
#include "printing/ports/PortIO.h"

namespace stikora {
namespace {

TCommandPort& ProgramPort() {
  static TPortIOCommandPort port(PortIO());
  return port;
}

// Where a checked job's commands go.
class TNoPort final : public TCommandPort {
 public:
  // Reports success so that a check runs on to the last label; false would look like a failed send
  // and end it early.
  bool SendCommands(int, QByteArrayView) override { return true; }
  void SetUsbAccumulate(bool) override {}
  void ClearUsbBuffer() override {}
  bool SetComWriteTimeouts(int) override { return true; }
};

}  // namespace

void TPrintContext::RecordUndo(TLabelDocument& document, TOAControl& object) const {
  // A job that passes its check is encoded again for real, which would otherwise record each
  // object twice.
  if (checkOnly_) return;
  if (undo_)
    undo_(object, kUndoEncoded);
  else
    RecordEncodedObject(document, object);
}

TPrintContext::TPrintContext()
    : port_(&ProgramPort()), current_(&ProgramDefaults().Setting), renderings_(std::make_unique<TRenderMemo>()) {}

TPrintContext::~TPrintContext() = default;

bool TPrintContext::SaveToFlash() const { return current_->SaveToFlash() == TPrinterSetting::kFlashOn; }

TCommandPort& TPrintContext::Port() const {
  static TNoPort nothing;
  return checkOnly_ ? nothing : *port_;
}

bool TPrintContext::Send(int portKind, const QByteArray& text) const { return Port().SendCommands(portKind, text); }

bool TPrintContext::Send(int portKind, const TCommandLine& line, const TOAControl& object) {
  // The job tells a refused value from a failed send by refusal_ being set, and adds the record
  // number itself.
  if (const std::optional<TFieldFault>& fault = line.Fault()) {
    refusal_ = TFieldRefusal{*fault, object.Name(), object.VarName()};
    return false;
  }
  return Send(portKind, line.Line());
}

TPrintContext& PrintContext() {
  static TPrintContext context;
  return context;
}

}  // namespace stikora
