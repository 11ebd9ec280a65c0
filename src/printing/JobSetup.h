#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "printing/PrintContext.h"

namespace stikora {

class TLabelDocument;
class TOAControl;
class TPrintContext;
class TVariableTables;
struct TPageSetup;
struct TPrinterSetting;

// Everything the job header is built from.
struct TJobHeaderInputs {
  const TPrinterSetting& Setting;
  const TPageSetup& Page;
  std::int32_t PrintPositionAdjust = 0;
  int OfflinePrint = 0;
  bool SaveToFlash = false;
  const TVariableTables& Variables;
  const std::vector<TOAControl*>& Objects;
};

// The header that opens every form. nullopt, with the reason in *error, when offline printing
// cannot declare a counter text's counter (its variable name does not end in the number of an
// existing counter), or with *refused when a counter text cannot be sent as its prompt.
std::optional<QByteArray> JobHeader(const TJobHeaderInputs& in, QString* error = nullptr,
                                    std::optional<TFieldRefusal>* refused = nullptr);
// Builds the document's header and sends it to the document's port. False when the header
// cannot be built (ctx.LastError() says why) or the send failed.
bool SendJobHeader(TPrintContext& ctx, const TLabelDocument& document);

// Offline printing numbers the counter-bound texts in list order from 0; the same number is
// the printer counter the text prints. -1 for any other object.
int OfflineCounterNumber(const std::vector<TOAControl*>& objects, const TOAControl* object);

// "JF" before the last label of a run in tear-off mode; nothing otherwise.
QByteArray BackupOn(const TPrinterSetting& setting);
bool SendBackupOn(TPrintContext& ctx, const TPrinterSetting& setting);

// Everything the form end is built from.
struct TFormEndInputs {
  const TPrinterSetting& Setting;
  const TPageSetup& Page;
  std::uint16_t BottomClearance = 0;
  int Quantity = 1;
  int OfflinePrint = 0;
  bool SaveToFlash = false;
};

// The form end of an ordinary print (not an export).
QByteArray FormEnd(const TFormEndInputs& in);
// Sends the form end with the port layer in flush mode. In export mode the form end is only
// "FE", the export flag is cleared and the collected output is dropped after the send. On a
// failed ordinary send the collected output is kept for the next form.
bool SendFormEnd(TPrintContext& ctx, const TLabelDocument& document, int quantity);

// Start of the stored form of "Export to printer" (delete, then store "ZA21ROD").
QByteArray StoreFormStart();
bool SendStoreFormStart(TPrintContext& ctx, int portKind);

}  // namespace stikora
