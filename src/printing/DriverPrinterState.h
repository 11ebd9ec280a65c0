#pragma once

#include <QString>
#include <optional>

#include "printing/ports/CupsQueues.h"

namespace stikora {

// The driver printer chosen in the printer settings dialog for this program run, and the
// document settings taken for it from its document properties. Choosing another printer
// drops those settings.
class TDriverPrinterState {
 public:
  const QString& DriverPrinterName() const { return name_; }
  void SetDriverPrinterName(const QString& name) {
    if (name == name_) return;
    name_ = name;
    documentSettings_.reset();
  }
  const std::optional<TQueueOptions>& DocumentSettings() const { return documentSettings_; }
  void SetDocumentSettings(const TQueueOptions& options) { documentSettings_ = options; }

 private:
  QString name_;
  std::optional<TQueueOptions> documentSettings_;
};

TDriverPrinterState& DriverPrinterState();

}  // namespace stikora
