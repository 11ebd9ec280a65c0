#include "printing/PrintContext.h"

#include "document/PrinterSettingRecord.h"
#include "document/ProgramDefaults.h"
#include "document/UndoCommands.h"
#include "printing/CommandPort.h"
#include "printing/RenderMemo.h"
#include "printing/ports/PortIO.h"

namespace stikora {
namespace {

TCommandPort& ProgramPort() {
  static TPortIOCommandPort port(PortIO());
  return port;
}

}  // namespace

void TPrintContext::RecordUndo(TLabelDocument& document, TOAControl& object) const {
  if (undo_)
    undo_(object, kUndoEncoded);
  else
    RecordEncodedObject(document, object);
}

TPrintContext::TPrintContext()
    : port_(&ProgramPort()), current_(&ProgramDefaults().Setting), renderings_(std::make_unique<TRenderMemo>()) {}

TPrintContext::~TPrintContext() = default;

bool TPrintContext::SaveToFlash() const { return current_->SaveToFlash() == TPrinterSetting::kFlashOn; }

bool TPrintContext::Send(int portKind, const QByteArray& text) const { return port_->SendCommands(portKind, text); }

TPrintContext& PrintContext() {
  static TPrintContext context;
  return context;
}

}  // namespace stikora
