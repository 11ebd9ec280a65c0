#pragma once

#include "printing/ports/PortSetting.h"

namespace stikora {

class TPortIO;
struct TPrinterSetting;

// The line settings of a label's printer setting record, as the ports take them.
TPortSetting PortSettingOf(const TPrinterSetting& record);

// The port a print job opens and closes around its sends, with the spooler document of the
// driver port. The sends themselves go through the print context.
class TJobPort {
 public:
  virtual ~TJobPort() = default;
  // Opens the setting's port; true without opening anything while printing to a file.
  virtual bool Open(const TPrinterSetting& setting) = 0;
  // Driver port only: the raw spooler document the job writes into, and its end; true without
  // a document while printing to a file.
  virtual bool StartDocument() = 0;
  virtual bool EndDocument() = 0;
  virtual void Close(const TPrinterSetting& setting) = 0;
};

// The program's transports.
class TPortIOJobPort final : public TJobPort {
 public:
  explicit TPortIOJobPort(TPortIO& io) : io_(io) {}
  bool Open(const TPrinterSetting& setting) override;
  bool StartDocument() override;
  bool EndDocument() override;
  void Close(const TPrinterSetting& setting) override;

 private:
  TPortIO& io_;
};

}  // namespace stikora
