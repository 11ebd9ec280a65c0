#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "printing/CommandField.h"

namespace stikora {

class TCommandLine;
class TCommandPort;
class TLabelDocument;
class TOAControl;
class TRenderMemo;
struct TPrinterSetting;

// What the command stream reads and keeps besides the document: the port it is sent to, the
// program-wide current printer setting (its save-to-flash switch), the store-form export flag
// and the printer variable numbering that runs on across exports.
class TPrintContext {
 public:
  // Operation code of the undo record made after encoding a text or barcode.
  static constexpr int kUndoEncoded = 16;
  using TUndoRecorder = std::function<void(TOAControl& object, int operation)>;

  // Sends to the program's printer ports and reads the program's current setting.
  TPrintContext();
  ~TPrintContext();

  // The port; a port that takes everything and sends nothing while the job is only checked.
  TCommandPort& Port() const;
  void SetPort(TCommandPort& port) { port_ = &port; }
  const TPrinterSetting& CurrentSetting() const { return *current_; }
  void SetCurrentSetting(const TPrinterSetting& setting) { current_ = &setting; }
  // The current setting asks for "ZS" ... "ZN" around every form.
  bool SaveToFlash() const;

  // Set by "Export to printer" for its one job (TExportScope), and cleared by its form end.
  bool ExportToPrinter() const { return exportToPrinter_; }
  void SetExportToPrinter(bool v) { exportToPrinter_ = v; }
  // Number of the next printer variable; the print dialog resets it, exports do not.
  int PrinterVarCount() const { return printerVarCount_; }
  void SetPrinterVarCount(int v) { printerVarCount_ = v; }

  // Records an encoded object in its document's undo history; a recorder set here takes the
  // records instead (tests).
  void SetUndoRecorder(TUndoRecorder recorder) { undo_ = std::move(recorder); }
  void RecordUndo(TLabelDocument& document, TOAControl& object) const;

  // Why the last builder refused a job (empty when it was a failed send).
  const QString& LastError() const { return lastError_; }
  void SetLastError(const QString& text) { lastError_ = text; }
  // The value that stopped the job (nullopt while none did); the job adds the record.
  const std::optional<TFieldRefusal>& FieldRefusal() const { return refusal_; }
  std::optional<TFieldRefusal>& FieldRefusal() { return refusal_; }
  void SetFieldRefusal(std::optional<TFieldRefusal> refusal) { refusal_ = std::move(refusal); }

  // A job run only to see whether every value can be sent: nothing reaches the port and no
  // undo record is made.
  bool CheckOnly() const { return checkOnly_; }
  void SetCheckOnly(bool on) { checkOnly_ = on; }

  // Graphics stored in the printer during the running job: while remembering is on, a
  // download of the same bytes under a name already stored is left out (the printer keeps
  // stored graphics between forms). Off outside a job; switching it either way forgets.
  void SetRememberGraphics(bool on) {
    rememberGraphics_ = on;
    storedGraphics_.clear();
  }
  bool RememberGraphics() const { return rememberGraphics_; }
  bool GraphicStored(const QByteArray& name, const QByteArray& pcx) const {
    const auto it = storedGraphics_.constFind(name);
    return rememberGraphics_ && it != storedGraphics_.cend() && *it == pcx;
  }
  void NoteGraphicStored(const QByteArray& name, const QByteArray& pcx) {
    if (rememberGraphics_) storedGraphics_.insert(name, pcx);
  }

  // The print renderings kept while a job runs (enabled by the job).
  TRenderMemo& Renderings() const { return *renderings_; }

  // One complete command string to the port.
  bool Send(int portKind, const QByteArray& text) const;
  // A command with values in it: a refused value is noted with the object (and the object's
  // variable) and nothing is sent.
  bool Send(int portKind, const TCommandLine& line, const TOAControl& object);

 private:
  TCommandPort* port_;
  const TPrinterSetting* current_;
  bool exportToPrinter_ = false;
  int printerVarCount_ = 0;
  TUndoRecorder undo_;
  QString lastError_;
  std::optional<TFieldRefusal> refusal_;
  bool checkOnly_ = false;
  bool rememberGraphics_ = false;
  QHash<QByteArray, QByteArray> storedGraphics_;
  std::unique_ptr<TRenderMemo> renderings_;
};

// "Export to printer" for as long as it lives: the flag is set on construction and cleared on
// destruction, so an export that fails before its form end cannot turn the next ordinary print
// into an export.
class TExportScope {
 public:
  explicit TExportScope(TPrintContext& ctx) : ctx_(ctx) { ctx_.SetExportToPrinter(true); }
  ~TExportScope() { ctx_.SetExportToPrinter(false); }
  TExportScope(const TExportScope&) = delete;
  TExportScope& operator=(const TExportScope&) = delete;

 private:
  TPrintContext& ctx_;
};

// The program's one context.
TPrintContext& PrintContext();

}  // namespace stikora
